// Timed tasks: each kind of wait resumes on the frame it should; deactivating or destroying
// the owner, or stopping the task, ends it where it waits (its locals are destroyed, it
// never resumes); a task that ends its own owner is ended safely; handles of ended tasks
// read as not running.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/object/world.h"
#include "tests/support/case_names.h"
#include "tests/support/headless_game.h"

namespace {

using lf::GameObject;
using lf::Task;
using lf::WaitFor;

// Sets a flag when destroyed: shows that a task's frame was freed.
struct Sentinel {
    // Not owned, and written when the task's frame goes. The flag must therefore outlive the task.
    bool* destroyed;
    explicit Sentinel(bool* d) : destroyed(d) {}
    ~Sentinel() { *destroyed = true; }
};

class Runner : public lf::Component {
public:
    // Reads 0 until the first RunFrames and 1 during the first frame.
    uint64_t Frame() const { return Clock().FrameCount(); }
};

// Waits once, then notes the frame it resumed on.
Task WaitOnce(Runner& r, WaitFor wait, int64_t& resumedOn, bool& localDestroyed) {
    // Declared ahead of the wait, so it lives in the task's frame while the task is suspended. It
    // is destroyed both when the body finishes and when the frame is freed in the middle of the
    // wait.
    Sentinel s(&localDestroyed);
    co_await wait;
    // Signed, so that the tests can start from -1 and read it as "never resumed".
    resumedOn = static_cast<int64_t>(r.Frame());
}

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override { runner = game.CreateObject("Runner")->AddComponent<Runner>(); }
    // A fixture member, so it outlives the locals of a test body. A task with a Sentinel on such a
    // local has to end before the body returns, or freeing it along with the game would write to a
    // flag that is gone.
    lf::test::HeadlessGame game;
    Runner* runner = nullptr;
};

struct WaitCase : lf::test::NamedCase {
    WaitFor wait;
    int64_t resumesOn;  // frame, for a task started before the first frame
};

// Takes the parameter through WithParamInterface because TaskTest already brings in
// ::testing::Test. TestWithParam would add a second one.
class TaskWaitTest : public TaskTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(TaskWaitTest, ResumesOnTheFirstFrameAtOrAfterItsTime) {
    const WaitCase& c = GetParam();
    int64_t resumedOn = -1;
    bool freed = false;
    lf::TaskHandle h = runner->StartTask(WaitOnce(*runner, c.wait, resumedOn, freed));
    ASSERT_TRUE(h) << c.name;
    EXPECT_TRUE(runner->IsTaskRunning(h)) << c.name << ": expected running while it waits";
    // Two frames more than needed, so a wait that ends slightly late still reports the frame it
    // came back on.
    game.RunFrames(static_cast<int>(c.resumesOn) + 2);
    EXPECT_EQ(resumedOn, c.resumesOn) << c.name << ": expected to resume on frame " << c.resumesOn << ", got "
                                      << resumedOn;
    EXPECT_TRUE(freed) << c.name << ": expected the finished task freed";
    EXPECT_FALSE(runner->IsTaskRunning(h)) << c.name << ": expected a finished task's handle to read as not running";
}

// Frames are 1/60 s apart, and a wait ends on the first one at or past its time. For 0.02 s frame
// 1 (0.0167) is too early and frame 2 (0.0333) is not. 0.5 s is exactly frame 30, which rounding
// must not push to 31, while 0.5001 s does need frame 31. A wait of 0 still takes until frame 1.
INSTANTIATE_TEST_SUITE_P(
    Waits, TaskWaitTest,
    ::testing::Values(WaitCase{"game 0", lf::WaitGame(0), 1}, WaitCase{"game 0.01", lf::WaitGame(0.01), 1},
                      WaitCase{"game one frame", lf::WaitGame(1.0 / 60.0), 1},
                      WaitCase{"game 0.02", lf::WaitGame(0.02), 2}, WaitCase{"game 0.5", lf::WaitGame(0.5), 30},
                      WaitCase{"game just over 0.5", lf::WaitGame(0.5001), 31},
                      WaitCase{"real 0.5", lf::WaitRealtime(0.5), 30}, WaitCase{"next frame", lf::WaitNextFrame(), 1},
                      WaitCase{"end of frame", lf::WaitEndOfFrame(), 1}),
    lf::test::CaseName{});

TEST_F(TaskTest, RealTimeWaitsIgnoreAStoppedClockAndGameTimeWaitsDoNot) {
    game.Eng().Clock().SetTimeScale(0);
    int64_t realOn = -1, gameOn = -1;
    bool f1 = false, f2 = false;
    runner->StartTask(WaitOnce(*runner, lf::WaitRealtime(0.25), realOn, f1));
    runner->StartTask(WaitOnce(*runner, lf::WaitGame(0.25), gameOn, f2));
    game.RunFrames(60);
    EXPECT_EQ(realOn, 15) << "expected the real-time wait over after 15 frames at time scale 0";
    EXPECT_EQ(gameOn, -1) << "expected the game-time wait still waiting at time scale 0";
    game.Eng().Clock().SetTimeScale(1);
    game.RunFrames(15);
    // Game time stood still for the first 60 frames, so the 0.25 s, which is 15 frames, begin to
    // count only after them: 60 + 15 = 75.
    EXPECT_EQ(gameOn, 75);
}

TEST_F(TaskTest, WaitsStartedDuringAFrameCountFromThatFrame) {
    // Started in Update of frame 3: next frame is 4, end of frame is 3 itself, a zero wait is 4.
    struct Starter : Runner {
        int64_t next = -1, end = -1, zero = -1, endInUpdateFrame = -1;
        bool f = false;
        void Update() override {
            // Update runs on each frame, and without this check the tasks would be started again
            // and overwrite the results.
            if (Frame() != 3) return;
            StartTask(WaitOnce(*this, NextFrame(), next, f));
            StartTask(WaitOnce(*this, EndOfFrame(), end, f));
            StartTask(WaitOnce(*this, Wait(0), zero, f));
        }
    };
    auto* s = game.CreateObject("Starter")->AddComponent<Starter>();
    game.RunFrames(6);
    EXPECT_EQ(s->next, 4);
    EXPECT_EQ(s->end, 3) << "expected an end-of-frame wait from Update to end the same frame";
    EXPECT_EQ(s->zero, 4) << "expected a zero wait to come back on the next frame, not the same one";
}

TEST(TaskEndOfFrame, AWaitStartedAtTheEndOfAFrameWaitsForTheNextFrame) {
    // Whether the new task lands in a slot freed after its starter's or in a new one, it waits
    // a whole frame.
    for (bool freeSlot : {false, true}) {
        // A new game for each round, so frames count from 1 again and both rounds expect the same
        // steps.
        lf::test::HeadlessGame game;
        auto* runner = game.CreateObject("Runner")->AddComponent<Runner>();
        std::vector<std::string> steps;
        // The lambda captures nothing and gets all it needs as arguments. Arguments are kept in
        // the coroutine's frame, but captures stay in the lambda object, a temporary that is gone
        // once this statement ends, while the task is still waiting. The other lambda tasks here
        // follow the same rule.
        runner->StartTask([](Runner& r, std::vector<std::string>& out) -> Task {
            co_await r.EndOfFrame();
            out.push_back("outer@" + std::to_string(r.Frame()));
            // Runs while the end-of-frame waits of frame 1 are being resumed. The new wait must
            // not be picked up by that same round, or the step would read "inner@1".
            r.StartTask([](Runner& me, std::vector<std::string>& o) -> Task {
                co_await me.EndOfFrame();
                o.push_back("inner@" + std::to_string(me.Frame()));
            }(r, out));
        }(*runner, steps));
        if (freeSlot) runner->StartTask([]() -> Task { co_return; }());  // ends at once, freeing its slot
        game.RunFrames(3);
        EXPECT_EQ(steps, (std::vector<std::string>{"outer@1", "inner@2"}))
            << (freeSlot ? "in a freed slot" : "in a new slot");
    }
}

TEST_F(TaskTest, ATaskLoopWaitingEveryFrameResumesOncePerFrame) {
    std::vector<uint64_t> frames;
    runner->StartTask([](Runner& r, std::vector<uint64_t>& out) -> Task {
        for (;;) {
            // StartTask runs the body up to its first wait at once, so the first entry is 0, noted
            // before any frame has run. Four frames then add 1 to 4, and a second resume in a
            // frame would show as a repeated number.
            out.push_back(r.Frame());
            co_await r.NextFrame();
        }
    }(*runner, frames));
    game.RunFrames(4);
    EXPECT_EQ(frames, (std::vector<uint64_t>{0, 1, 2, 3, 4}));
}

TEST_F(TaskTest, DeactivatingTheOwnerEndsTheTaskWithoutResumingIt) {
    int64_t resumedOn = -1;
    bool freed = false;
    lf::TaskHandle h = runner->StartTask(WaitOnce(*runner, lf::WaitGame(0.1), resumedOn, freed));
    // The wait of 0.1 s needs 6 frames, so after 2 the task is surely still waiting.
    game.RunFrames(2);
    // The task is freed before this call returns: the checks that follow run no frame in between.
    runner->Object().SetActive(false);
    EXPECT_TRUE(freed) << "expected the task's locals destroyed at deactivation";
    EXPECT_FALSE(runner->IsTaskRunning(h));
    runner->Object().SetActive(true);
    // Well past frame 6, when the wait would have ended.
    game.RunFrames(20);
    EXPECT_EQ(resumedOn, -1) << "expected the ended task never to resume, even after reactivation";

    // A parent going inactive ends the tasks of components below it too.
    GameObject* parent = game.CreateObject("Parent");
    auto* below = game.CreateObject("Below", &parent->GetTransform())->AddComponent<Runner>();
    bool freedBelow = false;
    int64_t belowOn = -1;
    below->StartTask(WaitOnce(*below, lf::WaitNextFrame(), belowOn, freedBelow));
    // Only the parent is switched off. The child is never told directly, yet its task has to end
    // within this call too.
    parent->SetActive(false);
    EXPECT_TRUE(freedBelow) << "expected the child's task ended with the parent's deactivation";
    EXPECT_EQ(game.Eng().Tasks().Count(), 0u);
}

TEST_F(TaskTest, DestroyingTheOwnerEndsTheTask) {
    int64_t resumedOn = -1;
    bool freed = false;
    lf::TaskHandle h = runner->StartTask(WaitOnce(*runner, lf::WaitGame(0.1), resumedOn, freed));
    game.RunFrames(1);
    game.GetWorld().Destroy(&runner->Object());
    game.RunFrames(1);
    EXPECT_TRUE(freed) << "expected the task freed with its owner";
    EXPECT_EQ(game.Eng().Tasks().Count(), 0u);
    // The runner went with its object, so the pointer can't be used any more and the engine's task
    // list is asked instead.
    EXPECT_FALSE(game.Eng().Tasks().IsRunning(h));
    game.RunFrames(10);
    EXPECT_EQ(resumedOn, -1);
}

TEST_F(TaskTest, ATaskThatDeactivatesItsOwnObjectIsEndedAtItsNextWait) {
    bool freed = false;
    std::vector<std::string> steps;
    lf::TaskHandle h = runner->StartTask([](Runner& r, bool& f, std::vector<std::string>& out) -> Task {
        Sentinel s(&f);
        co_await r.NextFrame();
        out.push_back("before");
        // This ends the task's owner from inside the task. A coroutine may be destroyed only while
        // it is suspended, so its frame has to stay until the next wait.
        r.Object().SetActive(false);
        out.push_back("after");  // it goes on until it next waits
        co_await r.NextFrame();
        out.push_back("never");
    }(*runner, freed, steps));
    game.RunFrames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"before", "after"}));
    EXPECT_TRUE(freed);
    EXPECT_FALSE(runner->IsTaskRunning(h));
    EXPECT_EQ(game.Eng().Tasks().Count(), 0u);
}

TEST_F(TaskTest, ATaskThatRemovesItsOwnObjectAtOnceIsEndedSafely) {
    // Removal at once is what a scene unload does to the objects of the old scene.
    bool freed = false;
    bool resumedAfter = false;
    // Takes the world and the object, not the Runner, because the component is gone halfway
    // through the body. After the removal neither `self` nor anything on it may be touched.
    runner->StartTask([](lf::World& w, GameObject* self, bool& f, bool& after) -> Task {
        Sentinel s(&f);
        co_await lf::WaitNextFrame();
        w.DestroyImmediate(self);
        // The free function is used here, since no component is left to call NextFrame on. The
        // task ends at this wait, so `after` stays false.
        co_await lf::WaitNextFrame();
        after = true;
    }(game.GetWorld(), &runner->Object(), freed, resumedAfter));
    game.RunFrames(3);
    EXPECT_TRUE(freed);
    EXPECT_FALSE(resumedAfter);
    EXPECT_EQ(game.Eng().Tasks().Count(), 0u);
}

TEST_F(TaskTest, StopTaskEndsOneTaskByItsHandle) {
    int64_t firstOn = -1, secondOn = -1;
    bool f1 = false, f2 = false;
    // Both tasks wait equally long on the same owner, so only the handle tells them apart.
    lf::TaskHandle first = runner->StartTask(WaitOnce(*runner, lf::WaitGame(0.1), firstOn, f1));
    lf::TaskHandle second = runner->StartTask(WaitOnce(*runner, lf::WaitGame(0.1), secondOn, f2));
    EXPECT_NE(first, second);
    runner->StopTask(first);
    EXPECT_TRUE(f1) << "expected the stopped task freed at once";
    EXPECT_FALSE(runner->IsTaskRunning(first));
    EXPECT_TRUE(runner->IsTaskRunning(second));
    runner->StopTask(first);  // again: nothing
    // An empty handle names no task, and stopping it must leave the second one running.
    runner->StopTask({});
    game.RunFrames(7);
    EXPECT_EQ(firstOn, -1);
    EXPECT_EQ(secondOn, 6);

    // A task that stops itself runs on to its next wait, then ends.
    std::vector<std::string> steps;
    // The body starts before StartTask has returned the handle, so the handle can't be passed in
    // by value. The task shares this one and reads it only after its first wait, by which time it
    // has been filled in.
    auto handle = std::make_shared<lf::TaskHandle>();
    *handle = runner->StartTask([](Runner& r, std::shared_ptr<lf::TaskHandle> me, std::vector<std::string>& out) -> Task {
        co_await r.NextFrame();
        r.StopTask(*me);
        // Once stopped, the task reads as not running although its body is still going, hence
        // "stopping".
        out.push_back(r.IsTaskRunning(*me) ? "running" : "stopping");
        co_await r.NextFrame();
        out.push_back("never");
    }(*runner, handle, steps));
    game.RunFrames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"stopping"}));
    EXPECT_EQ(game.Eng().Tasks().Count(), 0u);
}

TEST_F(TaskTest, HandlesOfEndedTasksStayNotRunningWhenTheirSlotIsReused) {
    bool f = false;
    int64_t on = -1;
    // Ends without ever waiting.
    lf::TaskHandle quick = runner->StartTask([](bool& flag) -> Task {
        flag = true;
        co_return;
    }(f));
    // Valid means that the task was accepted, not that it is still going: this one had ended
    // before StartTask returned.
    EXPECT_TRUE(quick) << "expected a handle even for a task that ends at once";
    EXPECT_TRUE(f);
    EXPECT_FALSE(runner->IsTaskRunning(quick));
    // This task may get the slot the quick one left, so a handle must hold more than the slot for
    // the two to differ.
    lf::TaskHandle next = runner->StartTask(WaitOnce(*runner, lf::WaitNextFrame(), on, f));
    EXPECT_NE(next, quick);
    EXPECT_FALSE(runner->IsTaskRunning(quick)) << "expected the old handle not to name the task in its slot";
    EXPECT_TRUE(runner->IsTaskRunning(next));
    game.RunFrames(1);  // lets it end while its locals are here
    EXPECT_FALSE(runner->IsTaskRunning(next));
}

TEST_F(TaskTest, StartingOnAnInactiveObjectDoesNothing) {
    runner->Object().SetActive(false);
    // Set up before StartTask, since the message about the inactive object is logged during that
    // call.
    lf::LogCapture log;
    bool f = false;
    int64_t on = -1;
    lf::TaskHandle h = runner->StartTask(WaitOnce(*runner, lf::WaitNextFrame(), on, f));
    EXPECT_FALSE(h) << "expected no handle";
    EXPECT_EQ(game.Eng().Tasks().Count(), 0u);
    game.RunFrames(2);
    EXPECT_EQ(on, -1) << "expected the task never run";
    EXPECT_TRUE(log.ContainsText("'/Runner'")) << log.Dump();
}

TEST_F(TaskTest, AnExceptionEndsTheTaskWithAnError) {
    lf::LogCapture log;
    bool f = false;
    lf::TaskHandle h = runner->StartTask([](Runner& r, bool& flag) -> Task {
        Sentinel s(&flag);
        co_await r.NextFrame();
        // Thrown after a wait, so it surfaces inside RunFrames and not in StartTask. It must go no
        // further than the task: the locals are destroyed, the exception's text reaches the log,
        // and the frames go on.
        throw std::runtime_error("the lane went missing");
    }(*runner, f));
    game.RunFrames(2);
    EXPECT_TRUE(f);
    EXPECT_FALSE(runner->IsTaskRunning(h));
    EXPECT_TRUE(log.ContainsText("the lane went missing")) << log.Dump();
}

}  // namespace
