// The tween runner on the headless clock (1/60 s frames): the frame a tween ends in, delays,
// real time against a stopped game clock, kill, pause, the lifetime rules by target, order,
// loops, and callbacks that start and kill tweens while the step runs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/object/world.h"
#include "engine/tween/tween_runner.h"
#include "engine/tween/tweens.h"
#include "tests/support/headless_game.h"

namespace {

using lf::Ease;
using lf::Evaluate;
using lf::TweenHandle;

// Runs a hook in its Update (step 3 of the frame, before the tween step).
class UpdateHook : public lf::Component {
public:
    // May stay empty: some tests add the component merely as a tween target.
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

// The value a default-eased tween from `from` to `to` shows after `steps` frames of a
// duration of `frames` frames.
float Expected(float from, float to, int steps, int frames) {
    // Goes through the same Evaluate as the curves' own tests, so a mismatch points at the
    // runner's timing rather than at the curve's shape. `frames` must not be 0, and the result
    // fits a tween whose duration is a whole number of frames.
    return from + (to - from) * Evaluate(lf::kDefaultEase, static_cast<float>(steps) / static_cast<float>(frames));
}

// The test framework builds a new fixture for each test, so every test starts with its own game,
// clock and runner. Tests that compare absolute frame numbers, such as 3 or 36, depend on that.
class TweenRunnerTest : public ::testing::Test {
protected:
    lf::TweenRunner& Tweens() { return game.Eng().Tweens(); }
    lf::test::HeadlessGame game;
};

TEST_F(TweenRunnerTest, EndsExactlyAtItsValueInTheFrameItsDurationIsReached) {
    struct Case {
        float duration;
        int frames;
    };
    // 0.375 s is 22.5 frames: it ends at the 23rd step.
    for (Case c : {Case{0.5f, 30}, Case{0.2f, 12}, Case{1.0f, 60}, Case{0.375f, 23}, Case{0.0f, 1}}) {
        // -1 lies outside the 2 to 10 range of the tween, so a setter that was never called cannot
        // pass for one that was.
        float value = -1;
        int calls = 0, completions = 0;
        TweenHandle h = Tweens()
                            .TweenFloat(nullptr, nullptr, 2, 10, c.duration,
                                        [&value, &calls](float v) {
                                            value = v;
                                            ++calls;
                                        })
                            .OnComplete([&completions] { ++completions; });
        // For the zero duration this runs no frame at all, and the checks below then show that
        // such a tween is not completed inside the call that makes it: it still waits for one
        // step.
        game.RunFrames(c.frames - 1);
        EXPECT_EQ(completions, 0) << c.duration << " s: expected no completion after " << c.frames - 1 << " frames";
        EXPECT_TRUE(h.IsActive()) << c.duration << " s";
        // A frame is 1000 ticks and a second 60000, so this holds for durations of whole frames.
        // 0.375 s gives 22500 against 23000 and is skipped: after 22 frames it is 22/22.5 of the
        // way, while Expected would work with 22/23.
        if (c.frames > 1 && c.frames * 1000 == static_cast<int>(c.duration * 60000)) {
            EXPECT_FLOAT_EQ(value, Expected(2, 10, c.frames - 1, c.frames))
                << c.duration << " s: expected the eased value one frame before the end, got " << value;
        }
        game.RunFrames(1);
        EXPECT_EQ(value, 10.0f) << c.duration << " s: expected exactly the end value at frame " << c.frames;
        EXPECT_EQ(completions, 1) << c.duration << " s: expected OnComplete at frame " << c.frames;
        // A tween made between frames already moves in the next step, so 30 frames give 30 calls
        // and the start value itself is never set. The last of those calls delivers the end value.
        EXPECT_EQ(calls, c.frames) << c.duration << " s: expected one setter call per step";
        EXPECT_FALSE(h.IsActive()) << c.duration << " s: expected the handle to read ended";
        game.RunFrames(3);
        EXPECT_EQ(completions, 1) << c.duration << " s: expected OnComplete once, got " << completions;
        EXPECT_EQ(calls, c.frames) << c.duration << " s: expected no setter call after the end";
    }
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, StartedInUpdateItShowsItsStartThatFrameAndEndsThirtyFramesLater) {
    lf::GameObject* o = game.CreateObject("Label");
    auto* hook = o->AddComponent<UpdateHook>();
    std::vector<float> seen;
    uint64_t endFrame = 0, startFrame = 0;
    bool started = false;
    hook->onUpdate = [&] {
        // The hook runs every frame; the exchange lets it start one tween and return early from
        // then on.
        if (std::exchange(started, true)) return;
        startFrame = game.Clock().FrameCount();
        Tweens()
            .TweenFloat(nullptr, hook, 5, 15, 0.5f, [&seen](float v) { seen.push_back(v); })
            .OnComplete([&] { endFrame = game.Clock().FrameCount(); });
    };
    // Update comes before the tween step, so the new tween is stepped in this same frame, but with
    // no time elapsed. That is the difference from a tween made between frames, which gets the
    // whole of its first frame.
    game.RunFrames(1);
    ASSERT_EQ(seen.size(), 1u) << "expected the start value set at the tween step of the frame it was started in";
    EXPECT_EQ(seen[0], 5.0f);
    game.RunFrames(30);
    EXPECT_EQ(endFrame, startFrame + 30) << "expected the end 30 frames after the frame it was started in";
    // One call for the start value plus one for each of the 30 frames that follow.
    ASSERT_EQ(seen.size(), 31u);
    EXPECT_FLOAT_EQ(seen[1], Expected(5, 15, 1, 30));
    EXPECT_EQ(seen.back(), 15.0f);
}

TEST_F(TweenRunnerTest, DelayWaitsWithoutSettingThenStartsFromTheStart) {
    std::vector<float> seen;
    int completions = 0;
    Tweens()
        .TweenFloat(nullptr, nullptr, 1, 0, 0.5f, [&seen](float v) { seen.push_back(v); })
        .SetDelay(0.25f)
        .OnComplete([&completions] { ++completions; });
    // 0.25 s is 15 frames. Frame 15 uses up the delay with nothing left over, so it shows the
    // exact start value; frame 16 is then 1/30 of the way.
    game.RunFrames(14);
    EXPECT_TRUE(seen.empty()) << "expected no setter call during the delay, got " << seen.size();
    game.RunFrames(1);
    ASSERT_EQ(seen.size(), 1u) << "expected the start value when the delay ends at frame 15";
    EXPECT_EQ(seen[0], 1.0f);
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(seen.back(), Expected(1, 0, 1, 30)) << "expected it changing from frame 16";
    game.RunFrames(28);
    EXPECT_EQ(completions, 0) << "expected no end at frame 44";
    game.RunFrames(1);
    EXPECT_EQ(completions, 1) << "expected the end at frame 45 (15 of delay, 30 of tween)";
    EXPECT_EQ(seen.back(), 0.0f);

    // A getter's start value is read when the delay ends, not when the tween was made.
    float x = 0;
    // This overload takes a function for the start value. `x` is 0 when the tween is made and 40
    // when the delay of 6 frames ends; a start read too early would set it back to 0.
    Tweens().TweenFloat(nullptr, nullptr, [&x] { return x; }, 100, 1.0f, [&x](float v) { x = v; }).SetDelay(0.1f);
    x = 40;  // changed during the delay
    game.RunFrames(6);
    EXPECT_EQ(x, 40.0f) << "expected the start read at the end of the delay";
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(x, Expected(40, 100, 1, 60));
}

TEST_F(TweenRunnerTest, RealTimeTweensRunWhileTheGameClockIsStopped) {
    game.Eng().Clock().SetTimeScale(0);
    float game1 = 0, real1 = 0;
    int gameDone = 0, realDone = 0;
    Tweens().TweenFloat(nullptr, nullptr, 0, 1, 0.5f, [&game1](float v) { game1 = v; }).OnComplete([&gameDone] { ++gameDone; });
    Tweens()
        .TweenFloat(nullptr, nullptr, 0, 1, 0.5f, [&real1](float v) { real1 = v; })
        .SetUpdate(true)
        .SetDelay(0.25f)
        .OnComplete([&realDone] { ++realDone; });
    game.RunFrames(44);
    EXPECT_EQ(realDone, 0);
    game.RunFrames(1);
    EXPECT_EQ(realDone, 1) << "expected the real-time tween (0.25 s delay + 0.5 s) to end at frame 45";
    EXPECT_EQ(real1, 1.0f);
    EXPECT_EQ(game1, 0.0f) << "expected the game-time tween held at its start, got " << game1;
    EXPECT_EQ(gameDone, 0);
    game.Eng().Clock().SetTimeScale(1);
    // The full 30 frames are still needed here, because the 45 frames run at time scale 0 gave the
    // game-time tween no progress.
    game.RunFrames(30);
    EXPECT_EQ(gameDone, 1) << "expected the game-time tween to end 30 frames after time runs again";
}

TEST_F(TweenRunnerTest, KillStopsWhereItIsOrCompletesToTheEnd) {
    struct Case {
        bool complete;
        int framesBefore;  // 0: killed before its first step, during its delay
    };
    for (Case c : {Case{false, 10}, Case{true, 10}, Case{true, 0}, Case{false, 0}}) {
        const std::string name = std::string(c.complete ? "complete" : "no complete") + " after " +
                                 std::to_string(c.framesBefore) + " frames";
        float value = -1;
        int completions = 0;
        TweenHandle h = Tweens()
                            .TweenFloat(nullptr, nullptr, 0, 8, 0.5f, [&value](float v) { value = v; })
                            .SetDelay(c.framesBefore == 0 ? 1.0f : 0.0f)
                            .OnComplete([&completions] { ++completions; });
        game.RunFrames(c.framesBefore);
        // Still -1 in the delayed cases. A plain kill must leave it so, which shows that killing
        // does not call the setter.
        const float before = value;
        EXPECT_TRUE(lf::Kill(h, c.complete)) << name;
        EXPECT_FALSE(h.IsActive()) << name;
        EXPECT_FALSE(lf::Kill(h, c.complete)) << name << ": expected a second kill to find nothing";
        EXPECT_EQ(value, c.complete ? 8.0f : before) << name;
        EXPECT_EQ(completions, c.complete ? 1 : 0) << name;
        game.RunFrames(40);
        EXPECT_EQ(value, c.complete ? 8.0f : before) << name << ": expected nothing after the kill";
        EXPECT_EQ(completions, c.complete ? 1 : 0) << name;
        // The whole chain runs on a handle whose tween is gone. Had the new callback been attached
        // and completed, the count would jump by 100.
        h.SetDelay(1).OnComplete([&completions] { completions += 100; }).Kill(true);  // harmless on an ended tween
        EXPECT_EQ(completions, c.complete ? 1 : 0) << name;
    }
}

TEST_F(TweenRunnerTest, KillPauseAndPlayByTargetReachOnlyThatTarget) {
    lf::GameObject* o = game.CreateObject("Panel");
    // The hook stays empty here. Object and component are separate targets although one owns the
    // other, so each call below must find exactly one tween.
    auto* group = o->AddComponent<UpdateHook>();  // stands for a component of the panel
    float onObject = 0, onComponent = 0;
    int objectDone = 0, componentDone = 0;
    Tweens().TweenFloat(nullptr, o, 0, 1, 0.5f, [&onObject](float v) { onObject = v; }).OnComplete([&objectDone] { ++objectDone; });
    Tweens()
        .TweenFloat(nullptr, group, 0, 1, 0.5f, [&onComponent](float v) { onComponent = v; })
        .OnComplete([&componentDone] { ++componentDone; });
    game.RunFrames(5);

    EXPECT_EQ(Tweens().PauseTweensOf(group), 1);
    EXPECT_FALSE(Tweens().IsTweening(group)) << "expected a paused tween not to count as tweening";
    EXPECT_TRUE(Tweens().IsTweening(o));
    const float paused = onComponent;
    game.RunFrames(10);
    EXPECT_EQ(onComponent, paused) << "expected the paused tween to hold";
    EXPECT_FLOAT_EQ(onObject, Expected(0, 1, 15, 30));
    EXPECT_EQ(Tweens().PlayTweensOf(group), 1);
    // The component's tween had 5 steps before the pause, so this is its 6th. The 10 paused frames
    // are not made up; otherwise it would stand at step 16.
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(onComponent, Expected(0, 1, 6, 30)) << "expected it to go on from where it was paused";

    // Killing without completing also leaves the component's tween running, which the completing
    // kill by the free function then ends.
    EXPECT_EQ(Tweens().KillTweensOf(o, false), 1) << "expected the object's tween only, not its component's";
    EXPECT_FALSE(Tweens().IsTweening(o));
    EXPECT_TRUE(Tweens().IsTweening(group));
    EXPECT_EQ(lf::KillTweensOf(group, true), 1);
    EXPECT_EQ(onComponent, 1.0f) << "expected a completing kill to jump to the end";
    EXPECT_EQ(componentDone, 1);
    EXPECT_EQ(objectDone, 0) << "expected no OnComplete for a kill without completing";
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, ATargetThatGoesEndsItsTweensAtOnceWithoutCallbacks) {
    // Each case: how the target goes, in an Update of frame 10 of a 0.5 s tween. A hidden target
    // is shown again in that same Update, before the frame's tween step: the tween must have
    // ended at the deactivation itself, not at a later check of the target.
    struct Case {
        const char* name;
        bool onComponent;  // the tween is aimed at a component of the child, not the child
        bool destroys;
        std::function<void(lf::World&, lf::GameObject& root, lf::GameObject& child, lf::Component& c)> go;
    };
    using W = lf::World;
    using O = lf::GameObject;
    using C = lf::Component;
    const Case cases[] = {
        {"object destroyed", false, true, [](W& w, O&, O& child, C&) { w.Destroy(&child); }},
        {"parent destroyed", false, true, [](W& w, O& root, O&, C&) { w.Destroy(&root); }},
        {"component destroyed", true, true, [](W& w, O&, O&, C& c) { w.Destroy(&c); }},
        {"component's object destroyed", true, true, [](W& w, O&, O& child, C&) { w.Destroy(&child); }},
        {"object deactivated", false, false, [](W&, O&, O& child, C&) { child.SetActive(false); }},
        {"parent deactivated", false, false, [](W&, O& root, O&, C&) { root.SetActive(false); }},
        {"component's object deactivated", true, false, [](W&, O&, O& child, C&) { child.SetActive(false); }},
        {"component's parent deactivated", true, false, [](W&, O& root, O&, C&) { root.SetActive(false); }},
    };
    for (const Case& c : cases) {
        lf::GameObject* root = game.CreateObject("Root");
        lf::GameObject* child = game.CreateObject("Child", &root->GetTransform());
        auto* comp = child->AddComponent<UpdateHook>();
        // The ref reads as null once the root is destroyed, which lets the cleanup at the end of
        // the loop tell whether the root still has to go. The raw pointer could not show that.
        lf::Ref<lf::GameObject> rootRef = root;
        int calls = 0, updates = 0, completions = 0;
        // The runner takes targets as Tracked, a base of both objects and components. The cast
        // gives the two branches of the conditional a common type.
        lf::Tracked* target = c.onComponent ? static_cast<lf::Tracked*>(comp) : child;
        TweenHandle h = Tweens()
                            .TweenFloat(nullptr, target, 0, 1, 0.5f, [&calls](float) { ++calls; })
                            .OnUpdate([&updates] { ++updates; })
                            .OnComplete([&completions] { ++completions; });
        // A tween of an unrelated object, which must run on.
        lf::GameObject* bystander = game.CreateObject("Bystander");
        int bystanderCalls = 0;
        Tweens().TweenFloat(nullptr, bystander, 0, 1, 1.0f, [&bystanderCalls](float) { ++bystanderCalls; });

        auto* hook = game.CreateObject("Hook")->AddComponent<UpdateHook>();
        bool endedAtOnce = false, refused = false;
        int callsAtEnd = -1;
        // Relative to the current count, because one game runs through all the cases. The hook
        // acts in the Update of the 10th frame, before that frame's tween step, so the tween has
        // had 9 steps by then.
        const uint64_t goFrame = game.Clock().FrameCount() + 10;
        hook->onUpdate = [&] {
            if (game.Clock().FrameCount() != goFrame) return;
            callsAtEnd = calls;
            c.go(game.GetWorld(), *root, *child, *comp);
            // Read within the same Update, straight after the target went. Read after the frame,
            // it could not tell a tween ended at once from one ended by the tween step.
            endedAtOnce = !h.IsActive();
            if (c.destroys) {
                // Still in memory until the end of the frame, but gone: nothing new is aimed at it.
                refused = !Tweens().TweenFloat(nullptr, target, 0, 1, 0.5f, [](float) {}).IsActive();
            } else {
                // Both are switched on, whichever of the two the case hid. By the tween step the
                // target looks as if it had never been away.
                root->SetActive(true);
                child->SetActive(true);
            }
        };
        // Forty frames outlast the 30 of the tween, so one that wrongly survived would complete
        // and be caught. The bystander's 60 frames are not over yet, so it must show 40 calls.
        game.RunFrames(40);
        EXPECT_TRUE(endedAtOnce) << c.name << ": expected the tween ended at the moment its target went";
        if (c.destroys) {
            EXPECT_TRUE(refused) << c.name << ": expected no new tween on a destroyed target";
        }
        EXPECT_EQ(callsAtEnd, 9) << c.name << ": expected it to run until then, got " << callsAtEnd << " setter calls";
        EXPECT_EQ(calls, callsAtEnd) << c.name << ": expected no setter call after the target went, got "
                                     << calls - callsAtEnd << " more";
        EXPECT_EQ(updates, callsAtEnd) << c.name << ": expected no OnUpdate after the target went";
        EXPECT_EQ(completions, 0) << c.name << ": expected no OnComplete, got " << completions;
        EXPECT_EQ(bystanderCalls, 40) << c.name << ": expected the unrelated tween to run on, got " << bystanderCalls;
        // The hook's function holds references to locals of this pass of the loop, so its object
        // must be gone before the next pass begins. The one frame run below lets the destroyed
        // objects leave while those locals still exist.
        game.GetWorld().Destroy(&hook->Object());
        // Its tween is only 40 frames in. Destroying the target ends it, and the final count of 0
        // relies on that.
        game.GetWorld().Destroy(bystander);
        if (rootRef) game.GetWorld().Destroy(rootRef.Get());
        game.RunFrames(1);
    }
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, ATweenOfAnInactiveTargetRunsUntilTheTargetNextGoes) {
    // The target may be about to be shown: a tween started while it is hidden runs, and ends
    // when the target goes again.
    lf::GameObject* o = game.CreateObject("Hidden");
    // Hidden before the tween is made. What ends a tween is the act of deactivating its target,
    // not the target being inactive, so there is nothing to end it yet.
    o->SetActive(false);
    int calls = 0, completions = 0;
    TweenHandle h = Tweens()
                        .TweenFloat(nullptr, o, 0, 1, 0.5f, [&calls](float) { ++calls; })
                        .OnComplete([&completions] { ++completions; });
    game.RunFrames(5);
    EXPECT_EQ(calls, 5) << "expected the tween of a hidden target to run, got " << calls << " setter calls";
    // Showing the target leaves the tween alone: it goes on from 5 calls to 10 until the next
    // deactivation.
    o->SetActive(true);
    game.RunFrames(5);
    o->SetActive(false);
    EXPECT_FALSE(h.IsActive()) << "expected the tween ended when its target was hidden again";
    game.RunFrames(30);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenRunnerTest, NewerTweenOfAValueWinsAndLoopsReplay) {
    float v = 0;
    Tweens().TweenFloat(nullptr, nullptr, 0, 1, 1.0f, [&v](float x) { v = x; });
    Tweens().TweenFloat(nullptr, nullptr, 5, 6, 0.5f, [&v](float x) { v = x; }).SetEase(Ease::Linear);
    // Both tweens write `v` in each step, the older first. After 15 frames the newer is halfway
    // from 5 to 6; in the other order `v` would hold the older one's value, below 1.
    game.RunFrames(15);
    EXPECT_FLOAT_EQ(v, 5.5f) << "expected the newer tween to set the value last";

    std::vector<float> seen;
    int completions = 0;
    Tweens()
        .TweenFloat(nullptr, nullptr, 0, 1, 0.5f, [&seen](float x) { seen.push_back(x); })
        .SetEase(Ease::Linear)
        .SetLoops(3, lf::LoopType::Yoyo)
        .OnComplete([&completions] { ++completions; });
    game.RunFrames(45);
    // One call per step, also at the turn: frame 30 ends the first play without an extra call for
    // the start of the second. Index 14 is step 15, halfway out; index 44 is step 45, 15 frames
    // into the way back.
    ASSERT_EQ(seen.size(), 45u);
    EXPECT_FLOAT_EQ(seen[14], 0.5f) << "expected halfway out in the first play";
    EXPECT_FLOAT_EQ(seen[44], 0.5f) << "expected halfway back in the second play";
    game.RunFrames(44);
    EXPECT_EQ(completions, 0);
    game.RunFrames(1);
    EXPECT_EQ(completions, 1) << "expected the end after three plays (90 frames)";
    EXPECT_EQ(seen.back(), 1.0f) << "expected an odd number of yoyo plays to end at the end value";
}

TEST_F(TweenRunnerTest, CallbacksMayStartAndKillTweensWhileTheStepRuns) {
    lf::GameObject* o = game.CreateObject("Popup");
    std::vector<std::string> log;
    // Adds the frame number to each entry, so the log checks the order of the callbacks and the
    // frame they ran in.
    auto note = [&log, this](const std::string& what) {
        log.push_back(what + "@" + std::to_string(game.Clock().FrameCount()));
    };
    // Declared ahead of the tweens because their callbacks capture these by reference and run
    // after the assignments below.
    TweenHandle later, self;
    int selfUpdates = 0;
    // A kills the tween after it in the same step, from its setter, and starts another there.
    Tweens().TweenFloat(nullptr, o, 0, 1, 5.0f / 60, [&](float) {
        if (game.Clock().FrameCount() == 3 && later.IsActive()) {
            later.Kill();
            note("A killed B");
            // C is made during the step of frame 3 and first moves in frame 4, already 1/30 of the
            // way. Its note would be logged if C were stepped at once with no time elapsed, so its
            // absence from the log is part of the check.
            Tweens().TweenFloat(nullptr, o, 0, 1, 0.5f, [&](float v) {
                if (v == 0.0f) note("C started");
            });
        }
    });
    later = Tweens().TweenFloat(nullptr, o, 0, 1, 1.0f, [&](float) {
        if (game.Clock().FrameCount() >= 3) note("B ran");
    });
    // S kills itself in its own update callback.
    self = Tweens().TweenFloat(nullptr, o, 0, 1, 1.0f, [](float) {}).OnUpdate([&] {
        // Completing runs this callback again from inside Kill. The count is then 3, so the
        // condition fails and the kill is not repeated.
        if (++selfUpdates == 2) self.Kill(true);
    });
    // D's completion chains E (which waits for the next step) and completes F, whose own
    // completion kills everything left on the object.
    TweenHandle f = Tweens().TweenFloat(nullptr, nullptr, 0, 1, 10.0f, [](float) {}).OnComplete([&] {
        note("F done");
        // By frame 6 A has ended, B was killed in frame 3 and S completed in frame 2, which leaves
        // C as the one tween aimed at the object.
        EXPECT_EQ(lf::KillTweensOf(o, false), 1) << "expected only C left on the object";
    });
    Tweens().TweenFloat(nullptr, nullptr, 0, 1, 0.1f, [](float) {}).OnComplete([&] {
        note("D done");
        // Made in D's completion in frame 6, E moves from frame 7 and ends 30 frames after frame
        // 6, in frame 36.
        Tweens().TweenFloat(nullptr, nullptr, 0, 1, 0.5f, [&](float v) {
            note(v == 0.0f ? "E at start" : "E moved");
        }).OnComplete([&] { note("E done"); });
        // F's completion runs inside this call, nested in D's own, so both notes carry frame 6.
        // F's 10 s are far longer than the test, so it ends by this kill alone.
        f.Kill(true);
    });
    // G completes itself from its own setter, which its end value then calls again.
    TweenHandle g;
    int gCalls = 0, gDone = 0;
    g = Tweens()
            .TweenFloat(nullptr, nullptr, 0, 1, 1.0f,
                        [&g, &gCalls](float) {
                            ++gCalls;
                            // The kill calls this setter once more with the end value. That inner
                            // call tries to kill again and finds the tween already ended, which is
                            // what stops the recursion at two calls.
                            g.Kill(true);
                        })
            .OnComplete([&gDone] { ++gDone; });
    game.RunFrames(8);
    EXPECT_EQ(gCalls, 2) << "expected G's setter twice: its first value, then its end value";
    EXPECT_EQ(gDone, 1);
    const std::vector<std::string> expected = {
        "A killed B@3", "D done@6", "F done@6", "E moved@7", "E moved@8",
    };
    EXPECT_EQ(log, expected) << "expected C started in A's setter to wait for the next step, and to be killed "
                                "by F's completion; E to wait for the next step";
    EXPECT_EQ(selfUpdates, 3) << "expected the completing self-kill to run the update once more and stop";
    EXPECT_FALSE(self.IsActive());
    // Frames 9 to 48. E's last setter call and its completion both fall in frame 36, and nothing
    // may be logged after them.
    game.RunFrames(40);
    EXPECT_EQ(log.back(), "E done@36");
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenRunnerTest, SlotsAreReusedAndOldHandlesNeverReachNewTweens) {
    std::vector<TweenHandle> old;
    for (int i = 0; i < 300; ++i) old.push_back(Tweens().TweenFloat(nullptr, nullptr, 0, 1, 0.1f, [](float) {}));
    game.RunFrames(6);
    // Taken once the first 300 tweens have ended, so it is the number of slots that one batch
    // needs.
    const size_t slots = Tweens().SlotCount();
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 300; ++i) Tweens().TweenFloat(nullptr, nullptr, 0, 1, 0.1f, [](float) {});
        // Checked while the new batch is running, when the old handles' slots may belong to other
        // tweens. A handle that named just a slot would kill a new tween here and return true.
        for (TweenHandle h : old) EXPECT_FALSE(lf::Kill(h)) << "expected an old handle to name nothing";
        // 0.1 s is 6 frames, so each batch has ended before the next one starts and 300 slots'
        // worth of room is free again.
        game.RunFrames(6);
    }
    EXPECT_EQ(Tweens().SlotCount(), slots) << "expected the slots of ended tweens to be used again";
}

}  // namespace
