// Tests of UITweener and UITweenPlayer, frame by frame on 1/60 s frames: the finish call and
// the end and start states, when a step takes its start value, a second play over a running
// one, hiding at the first tween's end, the player's skipped but counted tweeners, and both
// components read from layout data and copied.
#include "game/ui/ui_tweener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/tree_builder.h"
#include "engine/tween/ease.h"
#include "game/ui/ui_tween_player.h"
#include "game/ui/ui_widget_components.h"
#include "tests/support/headless_game.h"

namespace {

using lf::GameObject;
using lf::Vec3;
using ANIM = UITweener::ANIM;
using Step = UITweener::AnimUISetup;

std::string Show(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Expected values run through the engine's own default easing, so the tests check how far a step
// has got and don't depend on the shape of the curve.
float Eased(float t) { return lf::Evaluate(lf::kDefaultEase, t); }

// Each test gets its own game, and the helpers read state back through Root, since the steps act
// on the object that Root points to.
class TweenerTest : public ::testing::Test {
protected:
    // A tweener animating an alpha group on its own object; the object starts inactive so
    // that the settings are in place before it is first enabled.
    UITweener* Make(const std::string& name, std::vector<Step> steps, bool active = true) {
        // The order matters: the object is switched off before the components are added, and comes
        // on only after Root, Anims and originPos are set. A caller that passes active as false
        // can still change AutoPlay or the alpha first and do the activation itself.
        GameObject* o = game.CreateObject(name);
        o->SetActive(false);
        auto* group = o->AddComponent<lf::CanvasGroup>();
        auto* t = o->AddComponent<UITweener>();
        t->Root = group;
        t->Anims = std::move(steps);
        // Moves are measured from this point and not from where the object stands. MOVE_LEFT with
        // the value 100 means x = 10 - 100 = -90, with y 20 and z 0 taken from here too.
        t->originPos = {10, 20, 0};
        if (active) o->SetActive(true);
        return t;
    }
    static lf::Transform& Tf(UITweener* t) { return t->Root->Object().GetTransform(); }
    static float Alpha(UITweener* t) { return t->Root->alpha; }
    uint64_t Frame() { return game.Clock().FrameCount(); }

    lf::test::HeadlessGame game;
};

TEST_F(TweenerTest, MaxDurationIsTheLongestDelayPlusDurationAndNeverBelowZero) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        float expected;
    };
    const Case cases[] = {
        {"no steps", {}, 0},
        {"a delayed step and a longer one", {{ANIM::MOVE_LEFT, 0.5f, 1, 0, 1}, {ANIM::SCALE, 0, 1.2f, 0, 1}}, 1.5f},
        {"a step ending before the play", {{ANIM::FADE, -2, 1, 0, 1}}, 0},
        {"a step that animates nothing still counts", {{ANIM::NONE, 0.2f, 0.3f, 0, 0}}, 0.5f},
    };
    for (const Case& c : cases) {
        UITweener* t = Make(c.name, c.steps);
        EXPECT_FLOAT_EQ(t->MaxDuration(), c.expected) << c.name << ": expected " << c.expected << ", got " << t->MaxDuration();
    }
}

// The move waits 30 frames and runs 60, the scale runs 72 from the start, so MaxDuration is 1.5 s
// or 90 frames. Both directions use the same delays and differ in which value a step starts from,
// which end state is left behind and which callback list runs.
TEST_F(TweenerTest, FinishComesMaxDurationAfterThePlayThenSnapsToTheEndOrStartState) {
    for (bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "forward" : "reverse");
        UITweener* t = Make("Panel", {{ANIM::MOVE_LEFT, 0.5f, 1, 100, 0}, {ANIM::SCALE, 0, 1.2f, 0.5f, 1}});
        // A position that neither end of the move can produce, so that any write during the delay
        // shows.
        Tf(t).SetLocalPosition({1, 2, 3});
        uint64_t dispatched = 0;
        // Records where the object stood while the callback ran, which tells the order of the
        // callback and the snap.
        Vec3 atDispatch;
        int wrongRelay = 0;
        lf::CallbackList& relay = forward ? t->OnForwardFinish : t->OnReserveFinish;
        relay.AddListener(*t, [&] {
            dispatched = Frame();
            atDispatch = Tf(t).LocalPosition();
        });
        (forward ? t->OnReserveFinish : t->OnForwardFinish).AddListener(*t, [&] { ++wrongRelay; });

        const uint64_t start = Frame();
        t->PlayAnim(forward);
        game.RunFrames(29);
        EXPECT_EQ(Tf(t).LocalPosition(), Vec3(1, 2, 3)) << "expected the move untouched during its delay, got "
                                                         << Show(Tf(t).LocalPosition());
        game.RunFrames(1);
        // Forward starts from ValueFrom, 10 - 100 = -90. Reverse starts from ValueTo, 10 - 0 = 10.
        // The jump from (1, 2, 3) comes only now, at frame 30.
        const float startX = forward ? 10 - 100 : 10;
        EXPECT_EQ(Tf(t).LocalPosition(), Vec3(startX, 20, 0)) << "expected the move's start when its delay ran out, got "
                                                                << Show(Tf(t).LocalPosition());
        game.RunFrames(59);
        // This is frame 89, one short of the finish. Zero can stand for "not called" because the
        // callback stores the number of a frame that comes well after the play.
        EXPECT_EQ(dispatched, 0u) << "expected no finish before 1.5 s";
        game.RunFrames(1);
        EXPECT_EQ(dispatched - start, 90u) << "expected the finish 90 frames after the play, got " << dispatched - start;
        // The move's last frame is also frame 90, so a callback run after the snap would see
        // exactly the end value. One frame earlier the eased move is still just short of it, so
        // the exact comparison tells the two orders apart.
        EXPECT_NE(atDispatch.x, forward ? 10.0f : -90.0f) << "expected the relay before the snap, got " << Show(atDispatch);
        // The end state takes ValueTo when played forward, x = 10 - 0, and ValueFrom when played
        // in reverse, x = 10 - 100. The scale follows the same rule with 1 and 0.5.
        const Vec3 endPos = forward ? Vec3(10, 20, 0) : Vec3(-90, 20, 0);
        const float endScale = forward ? 1 : 0.5f;
        EXPECT_EQ(Tf(t).LocalPosition(), endPos) << "expected " << Show(endPos) << ", got " << Show(Tf(t).LocalPosition());
        EXPECT_EQ(Tf(t).LocalScale(), Vec3(endScale, endScale, endScale)) << "got " << Show(Tf(t).LocalScale());
        EXPECT_EQ(wrongRelay, 0) << "expected only the relay of the direction played";
        game.RunFrames(120);
        // A repeated finish would overwrite the stored frame number with a later one, so the same
        // difference also proves there was no second call.
        EXPECT_EQ(dispatched - start, 90u) << "expected one finish only";
        // The callbacks hold references to locals of this pass, so the tweener is destroyed, and a
        // frame run, before the next pass makes its own.
        game.GetWorld().Destroy(&t->Object());
        game.RunFrames(1);
    }
}

// PlayAnim alone leaves the alpha as it was until the delay runs out. AnimIn first puts the steps
// in their start state and AnimOut first puts them in their end state, so there the alpha changes
// before any frame has run. Activation with AutoPlay behaves like AnimIn.
TEST_F(TweenerTest, AFadeTakesItsStartValueWhenItsDelayRunsOutUnlessTheStartStateWasSetFirst) {
    struct Case {
        const char* name;
        bool autoPlay;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*play)(UITweener*);
        float atOnce, at29, at30, at60;
    };
    // The fade starts at frame 30 and lasts 60 frames, so frame 60 is half its time. A reverse
    // fade runs from 1 to 0 with the same easing, which gives 1 - half and not the forward curve
    // run backwards.
    const float half = Eased(0.5f);
    const Case cases[] = {
        {"PlayAnim(true)", false, [](UITweener* t) { t->PlayAnim(true); }, 0.7f, 0.7f, 0, half},
        {"AnimIn", false, [](UITweener* t) { t->AnimIn(); }, 0, 0, 0, half},
        {"activation with AutoPlay", true, [](UITweener* t) { t->Object().SetActive(true); }, 0, 0, 0, half},
        {"PlayAnim(false)", false, [](UITweener* t) { t->PlayAnim(false); }, 0.7f, 0.7f, 1, 1 - half},
        {"AnimOut", false, [](UITweener* t) { t->AnimOut(); }, 1, 1, 1, 1 - half},
    };
    for (const Case& c : cases) {
        UITweener* t = Make(c.name, {{ANIM::FADE, 0.5f, 1, 0, 1}}, false);
        t->AutoPlay = c.autoPlay;
        // 0.7 is neither end of the fade, so an untouched alpha can't be mistaken for a start or
        // end state.
        t->Root->SetAlpha(0.7f);
        // With AutoPlay the activation is itself the play under test, so the object must stay
        // inactive until the case's own call.
        if (!c.autoPlay) t->Object().SetActive(true);
        c.play(t);
        EXPECT_FLOAT_EQ(Alpha(t), c.atOnce) << c.name << ": at once expected " << c.atOnce << ", got " << Alpha(t);
        game.RunFrames(29);
        EXPECT_FLOAT_EQ(Alpha(t), c.at29) << c.name << ": at frame 29 expected " << c.at29 << ", got " << Alpha(t);
        game.RunFrames(1);
        EXPECT_FLOAT_EQ(Alpha(t), c.at30) << c.name << ": at frame 30 expected " << c.at30 << ", got " << Alpha(t);
        game.RunFrames(30);
        EXPECT_FLOAT_EQ(Alpha(t), c.at60) << c.name << ": at frame 60 expected " << c.at60 << ", got " << Alpha(t);
        game.GetWorld().Destroy(&t->Object());
        game.RunFrames(1);
    }
}

// A second play at frame 30 overlaps the first, whose fade and move are running and whose scale
// still waits. Only the running fade and the pending finish of the first play are dropped; its
// move runs on and its scale still starts on time.
TEST_F(TweenerTest, ASecondPlayReplacesTheFinishAndStopsFadesButNotMovesScalesOrWaitingSteps) {
    UITweener* t = Make("Panel", {{ANIM::FADE, 0.25f, 1, 0, 1},
                                  {ANIM::MOVE_UP, 0.25f, 0.5f, 0, 100},
                                  {ANIM::SCALE, 0.8f, 0.2f, 1, 2}});
    // A scale outside the step's range of 1 to 2, so the frame on which the step takes hold is
    // visible.
    Tf(t).SetLocalScale({0.3f, 0.3f, 0.3f});
    int finishes = 0;
    t->OnForwardFinish.AddListener(*t, [&finishes] { ++finishes; });

    t->PlayAnim(true);
    game.RunFrames(30);  // the fade and the move have run 15 frames
    // The fade has run 15 of its 60 frames, a quarter, while the move has run 15 of 30, a half.
    const float fadeAt30 = Eased(0.25f);
    ASSERT_FLOAT_EQ(Alpha(t), fadeAt30);
    ASSERT_FLOAT_EQ(Tf(t).LocalPosition().y, 20 + 100 * Eased(0.5f));

    t->PlayAnim(true);  // its own fade and move wait until frame 45, its scale until frame 78
    game.RunFrames(10);
    EXPECT_FLOAT_EQ(Alpha(t), fadeAt30) << "expected the first fade stopped, got " << Alpha(t);
    // At frame 40 the first move has run 25 of its 30 frames. Had the second play stopped it, y
    // would still stand at its frame 30 value.
    EXPECT_FLOAT_EQ(Tf(t).LocalPosition().y, 20 + 100 * Eased(25.0f / 30.0f))
        << "expected the first move still running, got y " << Tf(t).LocalPosition().y;
    game.RunFrames(7);
    EXPECT_FLOAT_EQ(Tf(t).LocalScale().x, 0.3f) << "expected the scale still waiting at frame 47";
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(Tf(t).LocalScale().x, 1) << "expected the first play's waiting scale to start at frame 48, got "
                                              << Tf(t).LocalScale().x;
    game.RunFrames(12);
    EXPECT_FLOAT_EQ(Tf(t).LocalScale().x, 2) << "expected the first play's scale to end at frame 60";
    game.RunFrames(15);
    // The longest step is the fade, 0.25 + 1 = 1.25 s or 75 frames. The first finish would fall on
    // frame 75, and the one that replaced it on 30 + 75 = 105, checked just before and on that
    // frame.
    EXPECT_EQ(finishes, 0) << "expected the first play's finish (frame 75) replaced";
    game.RunFrames(29);
    EXPECT_EQ(finishes, 0);
    game.RunFrames(1);
    EXPECT_EQ(finishes, 1) << "expected the second play's finish 1.25 s after it";
}

// The fade ends at frame 30, while the finish is due after 0.2 + 1 = 1.2 s, at frame 72. Hiding
// doesn't wait for the longest step, so with HideInFinish and steps of unequal length the finish
// callbacks don't run.
TEST_F(TweenerTest, HideInFinishDeactivatesAtTheFirstTweensEndInEitherDirection) {
    for (bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "forward" : "reverse");
        UITweener* t = Make("Panel", {{ANIM::FADE, 0, 0.5f, 0, 1}, {ANIM::MOVE_UP, 0.2f, 1, 0, 50}});
        t->HideInFinish = true;
        int finishes = 0;
        t->OnForwardFinish.AddListener(*t, [&finishes] { ++finishes; });
        t->OnReserveFinish.AddListener(*t, [&finishes] { ++finishes; });
        t->PlayAnim(forward);
        game.RunFrames(29);
        EXPECT_TRUE(t->Object().ActiveSelf()) << "expected it shown until the fade ends";
        game.RunFrames(1);
        EXPECT_FALSE(t->Object().ActiveSelf()) << "expected it hidden when the fade ended, the move still running";
        // This goes on to frame 120, well past frame 72 where the finish would have come.
        game.RunFrames(90);
        EXPECT_EQ(finishes, 0) << "expected the finish call to end with the object";
    }
}

// No frame is run here: with no steps the callbacks run inside the play call itself, so a caller
// must be ready for them before PlayAnim or AnimOut returns.
TEST_F(TweenerTest, AStepListWithoutStepsFinishesAtOnceInTheDirectionAsked) {
    UITweener* t = Make("Panel", {});
    int forward = 0, reverse = 0;
    t->OnForwardFinish.AddListener(*t, [&forward] { ++forward; });
    t->OnReserveFinish.AddListener(*t, [&reverse] { ++reverse; });
    t->PlayAnim(true);
    EXPECT_EQ(forward, 1);
    t->AnimOut();
    EXPECT_EQ(reverse, 1);
    EXPECT_EQ(forward, 1);
}

class TweenPlayerTest : public TweenerTest {
protected:
    UITweenPlayer* MakePlayer(std::vector<lf::Ref<UITweener>> list) {
        GameObject* o = game.CreateObject("Player");
        auto* p = o->AddComponent<UITweenPlayer>();
        // The list is filled in after the player is already active, which suits these tests
        // because they start each play by hand.
        p->ListTween = std::move(list);
        return p;
    }
};

// The player's length is that of its longest tweener, here the inactive one with 2 s, though only
// the active one is played. Unlike a second play on a tweener, a second play on the player leaves
// the first finish pending, so both arrive.
TEST_F(TweenPlayerTest, PlaysActiveTweenersCountsInactiveOnesAndEveryPlayFinishesOnItsOwn) {
    UITweener* shown = Make("Shown", {{ANIM::FADE, 0, 0.5f, 0, 1}});
    UITweener* hidden = Make("Hidden", {{ANIM::MOVE_RIGHT, 0, 2, 0, 100}});
    hidden->Object().SetActive(false);
    // The move would put the object on the line from x 10 to 110 at y 20, so staying at (5, 5, 5)
    // proves it was never touched.
    Tf(hidden).SetLocalPosition({5, 5, 5});
    shown->Root->SetAlpha(0.6f);
    // The empty entry in the middle checks that it is passed over without ending the walk through
    // the list.
    UITweenPlayer* p = MakePlayer({shown, nullptr, hidden});
    EXPECT_FLOAT_EQ(p->MaxDuration(), 2) << "expected the inactive tweener's 2 s to count";
    std::vector<uint64_t> forwardAt, reverseAt;
    p->OnForwardFinish.AddListener(*p, [&] { forwardAt.push_back(Frame()); });
    p->OnReserveFinish.AddListener(*p, [&] { reverseAt.push_back(Frame()); });

    const uint64_t start = Frame();
    p->PlayForward();
    EXPECT_FLOAT_EQ(Alpha(shown), 0) << "expected the active tweener reset at once";
    game.RunFrames(30);
    // The second play starts at frame 30, so the two finishes are due at frames 120 and 150, each
    // 2 s after its own play.
    p->PlayForward();
    game.RunFrames(89);
    EXPECT_TRUE(forwardAt.empty()) << "expected no finish before 2 s";
    game.RunFrames(1);
    ASSERT_EQ(forwardAt.size(), 1u);
    EXPECT_EQ(forwardAt[0] - start, 120u) << "expected the first play's finish at frame 120, got " << forwardAt[0] - start;
    game.RunFrames(30);
    ASSERT_EQ(forwardAt.size(), 2u) << "expected the second play to finish too";
    EXPECT_EQ(forwardAt[1] - start, 150u) << "expected the second play's finish at frame 150, got " << forwardAt[1] - start;
    EXPECT_EQ(Tf(hidden).LocalPosition(), Vec3(5, 5, 5)) << "expected the inactive tweener left alone, got "
                                                         << Show(Tf(hidden).LocalPosition());

    const uint64_t back = Frame();
    p->PlayReserve();
    EXPECT_FLOAT_EQ(Alpha(shown), 1) << "expected the active tweener completed at once";
    game.RunFrames(120);
    ASSERT_EQ(reverseAt.size(), 1u);
    EXPECT_EQ(reverseAt[0] - back, 120u);
    EXPECT_FLOAT_EQ(Alpha(shown), 0) << "expected the reverse play to end in the start state";
    // The reverse play must leave the forward count alone.
    EXPECT_EQ(forwardAt.size(), 2u);

    // With nothing to wait for, each call runs its callbacks before it returns, and no frame is
    // needed.
    UITweenPlayer* empty = MakePlayer({});
    int emptyForward = 0, emptyReverse = 0;
    empty->OnForwardFinish.AddListener(*empty, [&] { ++emptyForward; });
    empty->OnReserveFinish.AddListener(*empty, [&] { ++emptyReverse; });
    empty->PlayForward();
    empty->PlayReserve();
    EXPECT_EQ(emptyForward, 1) << "expected an empty player to finish forwards at once";
    EXPECT_EQ(emptyReverse, 1) << "expected an empty player to finish in reverse at once";
}

// A player that plays itself on activation, whose finish runs the tweener's AnimOut by a
// configured call; the tweener's steps include an empty entry.
TEST_F(TweenPlayerTest, ReadFromLayoutDataAndCopiedTheyPlayAndCallEachOther) {
    // The component types are registered before the data is read, since the data refers to them by
    // name.
    RegisterUiWidgetComponents();
    lf::Json data = lf::Json::parse(R"({
        "name": "Panel",
        "components": [{"type": "UITweenPlayer", "AutoPlay": true, "ListTween": ["Box", null],
                        "OnForwardFinish": [{"target": "Box", "call": "AnimOut"}]}],
        "children": [{"name": "Box", "components": [
            {"type": "CanvasGroup"},
            {"type": "UITweener", "Root": ".", "originPos": [0, 0, 0],
             "Anims": [{"Anim": "FADE", "Delay": 0, "Duration": 0.5, "ValueFrom": 0, "ValueTo": 1},
                       null,
                       {"Anim": "MOVE_DOWN", "Duration": 0.25, "ValueFrom": 40, "ValueTo": 0}]}]}]
    })");
    lf::TreeBuilder builder(game.GetWorld(), game.Eng().GetAssets(), "panel.json");
    std::string error;
    ASSERT_TRUE(builder.Parse(data, error)) << error;
    ASSERT_TRUE(builder.BuildSome(game.GetWorld().TemplateScene(), nullptr, 10, error)) << error;
    ASSERT_TRUE(builder.Finish(error)) << error;
    // The tree is built among the templates and the checks run on an instance of it, so references
    // such as ListTween, Root and the call target must lead to objects inside the copy.
    GameObject* panel = game.GetWorld().Instantiate(*builder.Roots().at(0));
    GameObject* box = &panel->GetTransform().Find("Box")->Object();
    auto* tweener = box->GetComponent<UITweener>();
    ASSERT_NE(tweener, nullptr);
    ASSERT_EQ(tweener->Anims.size(), 3u);
    EXPECT_EQ(tweener->Anims[1].Anim, ANIM::NONE) << "expected the empty entry read as a step that does nothing";
    EXPECT_EQ(tweener->Root.Get(), box->GetComponent<lf::CanvasGroup>()) << "expected Root to point into the copy";

    auto alpha = [box] { return box->GetComponent<lf::CanvasGroup>()->alpha; };
    auto y = [box] { return box->GetTransform().LocalPosition().y; };
    EXPECT_FLOAT_EQ(alpha(), 0) << "expected the activation to reset the tweener at once";
    // MOVE_DOWN subtracts its value from originPos, so the start is 0 - 40 = -40. The data leaves
    // out Delay and the step starts at once, like the fade beside it.
    EXPECT_FLOAT_EQ(y(), -40);
    game.RunFrames(15);
    EXPECT_FLOAT_EQ(alpha(), Eased(0.5f));
    EXPECT_FLOAT_EQ(y(), 0) << "expected the move down to have ended at 0.25 s";
    game.RunFrames(15);  // the player's finish runs AnimOut: end state, then the reverse play
    EXPECT_FLOAT_EQ(alpha(), 1) << "expected AnimOut to complete the fade first";
    // The reverse play began at frame 30, so at frame 45 the 0.25 s move is over while the 0.5 s
    // fade is halfway.
    game.RunFrames(15);
    EXPECT_FLOAT_EQ(alpha(), 1 - Eased(0.5f)) << "expected the reverse fade halfway";
    EXPECT_FLOAT_EQ(y(), -40) << "expected the reverse move to have ended";
    game.RunFrames(15);
    EXPECT_FLOAT_EQ(alpha(), 0) << "expected the reverse play to end in the start state";
}

}  // namespace
