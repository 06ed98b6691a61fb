// The order of a component's steps and of the frame: Awake and OnEnable at creation, Start on
// the next frame before Update, tasks then delayed calls, LateUpdate, tweens, drawing,
// end-of-frame tasks and, last, removal of destroyed objects.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "tests/engine/object/step_log.h"
#include "tests/support/headless_game.h"

namespace {

using lf::GameObject;
using lf::Ref;
using lf::test::AddStepLog;
using lf::test::StepLog;

std::string Joined(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (size_t i = 0; i < lines.size(); ++i) out << (i ? " " : "") << lines[i];
    return out.str();
}

// Notes each wait it comes back from.
lf::Task Waits(StepLog& s) {
    s.Note("task");
    co_await s.NextFrame();
    s.Note("taskNextFrame");
    co_await s.EndOfFrame();
    s.Note("taskEndOfFrame");
}

class TriggerLog : public lf::Component {
public:
    StepLog* log = nullptr;
    void OnTriggerEnter2D(lf::BoxCollider2D& other) override { log->Note("trigger:" + other.Object().Name()); }
};

class FrameOrderTest : public ::testing::Test {
protected:
    void TearDown() override { lf::test::DisarmStepLogs(game.GetWorld()); }

    std::vector<std::string> lines;  // outlives the game: its components write here to the end
    lf::test::HeadlessGame game;
};

TEST_F(FrameOrderTest, EveryStepOfTheFrameComesInItsDocumentedPlace) {
    GameObject* a = game.CreateObject("A");
    GameObject* b = game.CreateObject("B");
    b->GetTransform().SetLocalPosition({10, 0, 0});
    b->AddComponent<lf::BoxCollider2D>();
    a->AddComponent<lf::BoxCollider2D>();
    Ref<GameObject> aRef = a;
    auto* other = b->AddComponent<lf::Component>();
    bool aliveInEndOfFrame = true;  // what the end-of-frame task reads
    StepLog* s = AddStepLog(*a, lines, "A", [&](StepLog& log) {
        log.onEnable = [](StepLog& self) {
            self.StartTask(Waits(self));
            self.Invoke("call", 0, [&self] { self.Note("call"); });
        };
        log.onUpdate = [&](StepLog& self) {
            if (self.updates == 1) b->GetTransform().SetLocalPosition({0.5f, 0, 0});  // touches A next trigger step
            if (self.updates == 2) {
                game.GetWorld().Destroy(&self.Object());
                // Another object's end-of-frame task, before the removal, finds it gone already.
                other->StartTask([](lf::Component& me, std::vector<std::string>& out, bool& alive,
                                    Ref<GameObject> ref) -> lf::Task {
                    co_await me.EndOfFrame();
                    alive = static_cast<bool>(ref);
                    out.push_back("B.endOfFrame@" + std::to_string(me.Clock().FrameCount()));
                }(*other, lines, aliveInEndOfFrame, aRef));
            }
        };
    });
    a->AddComponent<TriggerLog>()->log = s;
    game.Eng().AddTweenStep([&] { lines.push_back("tweens@" + std::to_string(game.Clock().FrameCount())); });
    game.Eng().Render().AddOverlay(
        [&](lf::Backend&) { lines.push_back("draw@" + std::to_string(game.Clock().FrameCount())); });

    game.RunFrames(3);
    const std::string expected =
        "A.Awake@0 A.OnEnable@0 A.task@0 "
        "A.Start@1 A.Update@1 A.taskNextFrame@1 A.call@1 A.LateUpdate@1 tweens@1 draw@1 A.taskEndOfFrame@1 "
        "A.trigger:B@2 A.Update@2 tweens@2 draw@2 B.endOfFrame@2 A.OnDisable@2 "
        "A.OnDestroy@2 "
        "tweens@3 draw@3";
    EXPECT_EQ(Joined(lines), expected);
    EXPECT_FALSE(aliveInEndOfFrame) << "expected the destroyed object to read gone for end-of-frame tasks";
    EXPECT_FALSE(aRef) << "expected the object gone after the frame it was destroyed in";
}

TEST_F(FrameOrderTest, StartsComeBeforeUpdatesAndUpdatesFollowEnableOrder) {
    GameObject* first = game.CreateObject("First");
    GameObject* second = game.CreateObject("Second");
    StepLog* late = AddStepLog(*second, lines, "Second");
    AddStepLog(*first, lines, "First");
    // Re-enabling moves a component to the end of the update order.
    late->SetEnabled(false);
    late->SetEnabled(true);
    lines.clear();
    game.RunFrames(2);
    EXPECT_EQ(Joined(lines),
              "First.Start@1 Second.Start@1 First.Update@1 Second.Update@1 First.LateUpdate@1 Second.LateUpdate@1 "
              "First.Update@2 Second.Update@2 First.LateUpdate@2 Second.LateUpdate@2");
}

TEST_F(FrameOrderTest, ComponentCreatedDuringAFrameStartsOnTheNextOne) {
    // Made in Update, in LateUpdate and in an end-of-frame task of frame 1: none of them
    // updates in frame 1; each starts in frame 2 before its first Update.
    GameObject* maker = game.CreateObject("Maker");
    AddStepLog(*maker, lines, "M", [&](StepLog& log) {
        log.onUpdate = [&](StepLog& self) {
            if (self.updates == 1) AddStepLog(*game.CreateObject("U"), lines, "U");
        };
        log.onLateUpdate = [&](StepLog& self) {
            if (self.lateUpdates != 1) return;
            AddStepLog(*game.CreateObject("L"), lines, "L");
            self.StartTask([](StepLog& me, lf::test::HeadlessGame& g, std::vector<std::string>& out) -> lf::Task {
                co_await me.EndOfFrame();
                AddStepLog(*g.CreateObject("E"), out, "E");
            }(self, game, lines));
        };
    });
    game.RunFrames(2);
    EXPECT_EQ(Joined(lines),
              "M.Awake@0 M.OnEnable@0 "
              "M.Start@1 M.Update@1 U.Awake@1 U.OnEnable@1 M.LateUpdate@1 L.Awake@1 L.OnEnable@1 E.Awake@1 "
              "E.OnEnable@1 "
              "U.Start@2 L.Start@2 E.Start@2 M.Update@2 U.Update@2 L.Update@2 E.Update@2 "
              "M.LateUpdate@2 U.LateUpdate@2 L.LateUpdate@2 E.LateUpdate@2");
}

}  // namespace
