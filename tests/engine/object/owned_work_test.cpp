// One cleanup path: every task, delayed call and tween belongs to the component that started
// it, and each way that component stops ends all of it at once. From that moment nothing of
// it runs, in that frame or later: no task resumes, no call runs, no tween callback runs.
// The work is due in the very frame it is ended in (frame 12), and every callback touches its
// owner through a raw pointer, so that a callback outliving a freed owner shows under ASan.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/world.h"
#include "engine/tween/tweens.h"
#include "tests/support/headless_game.h"

namespace {

using lf::GameObject;

constexpr uint64_t kDueFrame = 12;  // 0.2 s of 1/60 s frames, from frame 0
constexpr double kDue = 0.2;

struct Probe {
    bool ended = false;
    int ran = 0;          // the work's own end: the task resumed, the call ran, the tween completed
    int ranAfterEnd = 0;  // any callback of the work after the owner stopped
    int ranBeforeEnd = 0;
};

class Owner : public lf::Component {
public:
    int touched = 0;
    Probe* probe = nullptr;
    void Touch() {
        ++touched;
        if (probe->ended) ++probe->ranAfterEnd;
    }
};

// Runs `act` in its Update of the due frame, before tasks, calls and tweens of that frame.
class Ender : public lf::Component {
public:
    std::function<void()> act;
    Probe* probe = nullptr;
    void Update() override {
        if (Clock().FrameCount() != kDueFrame || !act) return;
        probe->ranBeforeEnd = probe->ran;
        probe->ended = true;
        act();
        act = nullptr;
    }
};

enum class Work { Task, Call, Tween };

const char* Name(Work w) {
    switch (w) {
        case Work::Task: return "task";
        case Work::Call: return "delayed call";
        default: return "tween callback";
    }
}

lf::Task Waiting(Owner* o) {
    co_await o->Wait(kDue);
    o->Touch();
    ++o->probe->ran;
}

void StartWork(Work w, Owner* o, GameObject& tweenTarget) {
    switch (w) {
        case Work::Task: o->StartTask(Waiting(o)); break;
        case Work::Call:
            o->Invoke("Due", kDue, [o] {
                o->Touch();
                ++o->probe->ran;
            });
            break;
        case Work::Tween:
            lf::Tween(*o)
                .Float(&tweenTarget, 0, 1, static_cast<float>(kDue), [o](float) { o->Touch(); })
                .OnUpdate([o] { o->Touch(); })
                .OnComplete([o] {
                    o->Touch();
                    ++o->probe->ran;
                });
            break;
    }
}

struct Scene {
    GameObject* parent;
    GameObject* object;  // the owner's
    Owner* owner;
    GameObject* other;   // a live object elsewhere
    int scene;
};

struct Case {
    const char* name;
    bool ends;             // false: the control, in which the work runs
    bool targetIsOther;    // the tween's target is another, living object (else the owner's own)
    bool inOwnScene;       // the owner lives in a scene of its own
    std::function<void(lf::World&, Scene&)> stop;
};

TEST(OwnedWorkTest, EveryWayAComponentStopsEndsEachKindOfItsWork) {
    const std::vector<Case> cases = {
        {"nothing stops (control)", false, false, false, [](lf::World&, Scene&) {}},
        {"object destroyed", true, false, false, [](lf::World& w, Scene& s) { w.Destroy(s.object); }},
        {"component destroyed", true, false, false, [](lf::World& w, Scene& s) { w.Destroy(s.owner); }},
        {"object deactivated", true, false, false, [](lf::World&, Scene& s) { s.object->SetActive(false); }},
        {"deactivated and reactivated in one frame", true, false, false,
         [](lf::World&, Scene& s) {
             s.object->SetActive(false);
             s.object->SetActive(true);
         }},
        {"parent deactivated", true, false, false, [](lf::World&, Scene& s) { s.parent->SetActive(false); }},
        {"owner destroyed while the tween's target lives", true, true, false,
         [](lf::World& w, Scene& s) { w.Destroy(s.object); }},
        {"its scene unloaded", true, true, true, [](lf::World& w, Scene& s) { w.UnloadScene(s.scene); }},
    };
    for (Work work : {Work::Task, Work::Call, Work::Tween}) {
        for (const Case& c : cases) {
            const std::string label = std::string(Name(work)) + " / " + c.name;
            lf::test::HeadlessGame game;
            lf::World& world = game.GetWorld();
            Probe probe;
            Scene s{};
            s.scene = c.inOwnScene ? world.CreateScene("Own", 5, true) : world.ActiveScene();
            s.parent = world.CreateObject("Parent", nullptr, s.scene);
            s.object = world.CreateObject("Owner", &s.parent->GetTransform());
            s.owner = s.object->AddComponent<Owner>();
            s.owner->probe = &probe;
            s.other = game.CreateObject("Other");
            auto* ender = game.CreateObject("Ender")->AddComponent<Ender>();
            ender->probe = &probe;
            ender->act = [&world, &s, &c] { c.stop(world, s); };
            StartWork(work, s.owner, c.targetIsOther ? *s.other : *s.object);

            game.RunFrames(static_cast<int>(kDueFrame) + 1);
            ASSERT_EQ(probe.ranBeforeEnd, 0) << label << ": expected the work still waiting when it is ended";
            if (!c.ends) {
                EXPECT_EQ(probe.ran, 1) << label << ": expected the work to run in frame " << kDueFrame << ", got "
                                        << probe.ran << " runs";
                continue;
            }
            game.RunFrames(30);
            EXPECT_EQ(probe.ran, 0) << label << ": expected the work never to run, got " << probe.ran << " runs";
            EXPECT_EQ(probe.ranAfterEnd, 0) << label << ": expected no callback after the owner stopped, got "
                                            << probe.ranAfterEnd;
            EXPECT_EQ(world.Tasks().Count() + world.Invokes().Count(), 0u) << label << ": expected no work left";
            if (auto* tweens = world.Get<lf::TweenRunner>()) {
                EXPECT_EQ(tweens->ActiveCount(), 0u) << label << ": expected no tween left";
            }
        }
    }
}

TEST(OwnedWorkTest, AStoppedOwnerStartsNothingNewUntilItIsActiveAgain) {
    lf::test::HeadlessGame game;
    GameObject* o = game.CreateObject("Owner");
    auto* owner = o->AddComponent<Owner>();
    Probe probe;
    owner->probe = &probe;
    o->SetActive(false);
    StartWork(Work::Call, owner, *o);
    StartWork(Work::Tween, owner, *o);
    EXPECT_EQ(game.GetWorld().Invokes().Count(), 0u) << "expected no delayed call kept on an inactive object";
    EXPECT_EQ(game.GetWorld().Get<lf::TweenRunner>()->ActiveCount(), 0u)
        << "expected no tween kept for an inactive owner";
    o->SetActive(true);
    game.GetWorld().Destroy(owner);
    StartWork(Work::Task, owner, *o);
    StartWork(Work::Tween, owner, *o);
    EXPECT_EQ(game.GetWorld().Tasks().Count(), 0u) << "expected no task kept for a destroyed component";
    EXPECT_EQ(game.GetWorld().Get<lf::TweenRunner>()->ActiveCount(), 0u)
        << "expected no tween kept for a destroyed component";
    game.RunFrames(20);
    EXPECT_EQ(probe.ran, 0) << "expected none of it to run, got " << probe.ran << " runs";
}

TEST(OwnedWorkTest, HidingATweensTargetEndsThatTweenButNotTheOwnersOtherWork) {
    // The target is not the owner: hiding what is tweened ends the tween, and only the tween.
    lf::test::HeadlessGame game;
    auto* owner = game.CreateObject("Owner")->AddComponent<Owner>();
    Probe probe;
    owner->probe = &probe;
    GameObject* target = game.CreateObject("Target");
    StartWork(Work::Tween, owner, *target);
    StartWork(Work::Call, owner, *target);
    game.RunFrames(3);
    const int touchedBefore = owner->touched;
    target->SetActive(false);
    target->SetActive(true);  // shown again at once: the tween stays ended
    game.RunFrames(static_cast<int>(kDueFrame));
    EXPECT_EQ(probe.ran, 1) << "expected the delayed call alone to run, got " << probe.ran << " runs";
    EXPECT_EQ(owner->touched, touchedBefore + 1) << "expected nothing of the tween after its target was hidden";
}

}  // namespace
