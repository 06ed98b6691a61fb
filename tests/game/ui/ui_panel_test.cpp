// Tests of the panel base: every in- and out-animation (start state, state halfway, end
// state and the frame of its completion callback, with and without an alpha group), the
// delay of the in-animation, panels on real time while the game's time scale is 0, showing a
// panel again while it animates out, the display timer, and where a panel shows up again
// after a move out.
#include "game/ui/ui_panel.h"

#include <gtest/gtest.h>

#include "engine/tween/ease.h"
#include "tests/game/ui/panel_fixture.h"

namespace {

using paneltest::LayoutOf;
using paneltest::Near;
using paneltest::PanelWorld;
using paneltest::PausePopup;
using paneltest::Text;
using ANIM_IN = UIPanel::ANIM_IN;
using ANIM_OUT = UIPanel::ANIM_OUT;

// Moves are measured in these units: an in-animation starts a whole screen away (1920 up for
// FROM_TOP), an out-animation ends at a quarter of it (480 for TO_TOP). Both must match the
// headless screen, or the expected positions are off.
constexpr float W = 1080, H = 1920;  // the headless screen
constexpr int kFrames = 30;          // 0.5 s, the default animation time

// Progress along the default ease at time share t. Expected values go through the same curve as
// the panel's tweens, so the tests don't depend on its shape.
float Share(float t) { return lf::Evaluate(lf::kDefaultEase, t); }

// The enum's own spelling serves twice: as the value of the "animIn" or "animOut" setting in the
// layout, and as the trace text of a failing case.
std::string Name(ANIM_IN k) { return std::string(lf::EnumName(k)); }
std::string Name(ANIM_OUT k) { return std::string(lf::EnumName(k)); }

enum class Fade { None, Short, Full };  // no fade; over 0.75 of the time; over the whole time

// The alpha a fade shows after `frames` of a 30-frame animation, from `from` to `to`.
float FadeAt(Fade fade, int frames, float from, float to) {
    // Fade::None ignores `to`: the alpha stays at whatever `from` the caller passes.
    if (fade == Fade::None) return from;
    float length = fade == Fade::Short ? 0.75f * kFrames : kFrames;
    // A short fade lasts 22.5 frames, so at frame 15 it is at 15 / 22.5 = 0.667 of its time while
    // the move is at 0.5. The cap at 1 holds the end value from frame 23 on, when the fade is over
    // but the move still runs.
    return from + (to - from) * Share(std::min(1.0f, frames / length));
}

// A popup with one layout, shown by the test itself through the manager.
struct OnePanel {
    // Loads a world with just this layout, then creates the panel without making it appear. The
    // checks here are EXPECT because a fatal ASSERT can't return from a constructor; a failed
    // creation leaves `panel` null, so each test asserts it before use.
    explicit OnePanel(lf::Json settings, bool group = true)
        : world({LayoutOf(UI_PANEL::PopupPause, std::move(settings), group)}) {
        EXPECT_TRUE(world.Loaded()) << world.LoadLog();
        panel = UIPanel::NewPanelAs<PausePopup>(UI_PANEL::PopupPause);
        EXPECT_NE(panel, nullptr);
    }
    // Declared before `panel`, so it is built first; the constructor body needs it loaded to
    // create the panel. `panel` is a plain pointer that this struct does not delete.
    PanelWorld world;
    PausePopup* panel = nullptr;
};

// One row of the in-animation table: the state expected right after OnAppear and the one expected
// at the end. The end scale and end alpha are 1 in every row, so they have no field.
struct InKind {
    ANIM_IN kind;
    lf::Vec3 start;  // root position right after the appearance (kPlaced: left where it was)
    lf::Vec3 end;
    float startScale;
    Fade fade;
};

// Three different values, none of them 0, so a root that was reset or moved on any axis is told
// apart from one left alone.
constexpr lf::Vec3 kPlaced{7, 9, 3};  // where a test puts the root before the appearance

// Runs each kind with and without an alpha group, 14 fresh worlds in all, and samples the panel at
// frames 0, 15, 29 and 90. The callback's own frame number then pins the completion to frame 30
// exactly, which the samples alone could not do.
TEST(UIPanelTest, InAnimationsSetTheirStartStateMoveAndCompleteOnTheLastFrame) {
    const InKind kinds[] = {
        {ANIM_IN::NONE, kPlaced, kPlaced, 1, Fade::None},
        {ANIM_IN::FROM_TOP, {0, H, 0}, {0, 0, 0}, 1, Fade::Short},
        {ANIM_IN::FROM_LEFT, {-W, 0, 0}, {0, 0, 0}, 1, Fade::Short},
        {ANIM_IN::FROM_RIGHT, {W, 0, 0}, {0, 0, 0}, 1, Fade::Short},
        {ANIM_IN::FROM_BOT, {0, -H, 0}, {0, 0, 0}, 1, Fade::Short},
        {ANIM_IN::FADE_ALPHA, kPlaced, kPlaced, 1, Fade::Full},
        {ANIM_IN::FROM_SCALE, kPlaced, kPlaced, 0.94f, Fade::Short},
    };
    for (const InKind& k : kinds) {
        for (bool group : {true, false}) {
            const std::string what = Name(k.kind) + (group ? " with an alpha group" : " without an alpha group");
            SCOPED_TRACE(what);
            // Without a group a fade-in does nothing at all, and never completes.
            const bool inert = k.kind == ANIM_IN::NONE || (k.kind == ANIM_IN::FADE_ALPHA && !group);
            // An inert case overrides the table row: no move and no completion. Its scale is still
            // expected to be 1, not the 2 set before the appearance, because the appearance resets
            // the scale even when nothing animates.
            const lf::Vec3 start = inert ? kPlaced : k.start;
            const lf::Vec3 end = inert ? kPlaced : k.end;
            const float startScale = inert ? 1 : k.startScale;
            // Any kind that fades starts at 0. NONE is expected at 1, which means the appearance
            // also replaces the 0.3 set below.
            const float startAlpha = k.fade == Fade::None ? 1 : 0;

            OnePanel one({{"animIn", Name(k.kind)}}, group);
            PausePopup* p = one.panel;
            ASSERT_NE(p, nullptr);
            // Position, scale and alpha are all put at values that no start state uses, and before
            // OnAppear, so each check right after it shows what the appearance itself wrote.
            p->Root->GetTransform().SetLocalPosition(kPlaced);
            p->Root->GetTransform().SetLocalScale({2, 2, 2});
            if (group) p->RootGraphic->SetAlpha(0.3f);
            const uint64_t from = one.world.FrameCount();
            p->OnAppear(0);

            EXPECT_TRUE(Near(paneltest::RootPosition(*p), start))
                << "at once: expected the root at " << Text(start) << ", got " << Text(paneltest::RootPosition(*p));
            EXPECT_TRUE(Near(paneltest::RootScale(*p), lf::Vec3{startScale, startScale, startScale}))
                << "at once: expected scale " << startScale << ", got " << Text(paneltest::RootScale(*p));
            if (group) {
                EXPECT_FLOAT_EQ(paneltest::GroupAlpha(*p), startAlpha)
                    << "at once: expected alpha " << startAlpha << ", got " << paneltest::GroupAlpha(*p);
            }

            one.world.Frames(15);
            const float s = inert ? 0 : Share(0.5f);
            // For FROM_TOP the root goes from y 1920 to 0, so halfway in time it stands at 1920 *
            // (1 - Share(0.5)). Distances this large are compared with a wider tolerance, 0.05,
            // than scale and alpha.
            const lf::Vec3 mid = start + (end - start) * s;
            EXPECT_TRUE(Near(paneltest::RootPosition(*p), mid, 0.05f))
                << "halfway: expected the root at " << Text(mid) << ", got " << Text(paneltest::RootPosition(*p));
            const float midScale = startScale + (1 - startScale) * s;
            EXPECT_NEAR(paneltest::RootScale(*p).x, midScale, 1e-4f);
            if (group) {
                float midAlpha = FadeAt(k.fade, 15, startAlpha, 1);
                EXPECT_NEAR(paneltest::GroupAlpha(*p), midAlpha, 1e-4f)
                    << "halfway: expected alpha " << midAlpha << ", got " << paneltest::GroupAlpha(*p);
            }

            // 15 + 14 = 29 frames, one short of the end.
            one.world.Frames(kFrames - 15 - 1);
            EXPECT_EQ(p->inDone, 0) << "expected no completion before the last frame, got one at frame "
                                    << p->inDoneFrame - from;
            // One frame to complete, then a further second in which a repeated callback would
            // raise the count above 1.
            one.world.Frames(1 + 60);
            EXPECT_EQ(p->inDone, inert ? 0 : 1)
                << "expected " << (inert ? 0 : 1) << " completion callbacks, got " << p->inDone;
            // An inert panel gets no callback, so its inDoneFrame holds no frame to compare.
            if (!inert) {
                EXPECT_EQ(p->inDoneFrame - from, static_cast<uint64_t>(kFrames))
                    << "expected the completion on frame " << kFrames << ", got frame " << p->inDoneFrame - from;
            }
            EXPECT_TRUE(Near(paneltest::RootPosition(*p), end))
                << "at the end: expected the root at " << Text(end) << ", got " << Text(paneltest::RootPosition(*p));
            EXPECT_TRUE(Near(paneltest::RootScale(*p), lf::Vec3::One()))
                << "at the end: expected scale 1, got " << Text(paneltest::RootScale(*p));
            if (group) {
                EXPECT_FLOAT_EQ(paneltest::GroupAlpha(*p), 1.0f);
            }
            EXPECT_TRUE(paneltest::Shown(*p)) << "expected the panel still shown";
        }
    }
}

// One row of the out-animation table. Unlike an in-animation, most kinds leave the scale at what
// the test set, 1.5, hence separate start and end scales.
struct OutKind {
    ANIM_OUT kind;
    lf::Vec3 end;  // from kRest
    float startScale, endScale;
    Fade fade;
};

// Small offsets on x and y show that a move changes one axis and keeps the other: TO_TOP ends at
// {5, 480, 0} and TO_LEFT at {-270, 6, 0}.
constexpr lf::Vec3 kRest{5, 6, 0};  // where a test puts the root before the close

// Closes a panel whose root, scale and alpha were put at odd values, then follows it through
// frames 15, 29, 30 and 90. Leaving the popup list, hiding and the callback are separate events:
// the first comes with Close itself, the other two together on frame 30. NONE hides within Close
// and gives no callback.
TEST(UIPanelTest, OutAnimationsSetTheirStartStateMoveAndHideOnTheLastFrame) {
    const OutKind kinds[] = {
        {ANIM_OUT::NONE, kRest, 1.5f, 1.5f, Fade::None},
        {ANIM_OUT::TO_TOP, {5, 0.25f * H, 0}, 1.5f, 1.5f, Fade::Short},
        {ANIM_OUT::TO_LEFT, {-0.25f * W, 6, 0}, 1.5f, 1.5f, Fade::Short},
        {ANIM_OUT::TO_RIGHT, {0.25f * W, 6, 0}, 1.5f, 1.5f, Fade::Short},
        {ANIM_OUT::TO_BOT, {5, -0.25f * H, 0}, 1.5f, 1.5f, Fade::Short},
        {ANIM_OUT::FADE_ALPHA, kRest, 1.5f, 1.5f, Fade::Full},
        {ANIM_OUT::TO_SCALE, kRest, 1, 0.94f, Fade::None},
    };
    for (const OutKind& k : kinds) {
        for (bool group : {true, false}) {
            const std::string what = Name(k.kind) + (group ? " with an alpha group" : " without an alpha group");
            SCOPED_TRACE(what);
            // Without a group a fade-out does nothing at all: the panel is never hidden.
            const bool inert = k.kind == ANIM_OUT::FADE_ALPHA && !group;
            const bool instant = k.kind == ANIM_OUT::NONE;
            const lf::Vec3 end = inert ? kRest : k.end;
            const float startScale = inert ? 1.5f : k.startScale, endScale = inert ? 1.5f : k.endScale;
            // Kinds with a fade begin from full alpha, not from the 0.3 set before the close. NONE
            // and TO_SCALE leave the alpha alone, so 0.3 is expected from start to end.
            const float startAlpha = k.fade == Fade::None ? 0.3f : 1;
            const float endAlpha = k.fade == Fade::None ? 0.3f : 0;

            // The in-animation's delay is no delay of the out-animation.
            OnePanel one({{"animOut", Name(k.kind)}, {"delayAnimIn", 0.25}}, group);
            PausePopup* p = one.panel;
            ASSERT_NE(p, nullptr);
            p->OnAppear(0);
            one.world.Frames(2);
            // Set after the appearance and two frames later, because OnAppear writes scale and
            // alpha itself and would undo values set before it.
            p->Root->GetTransform().SetLocalPosition(kRest);
            p->Root->GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
            if (group) p->RootGraphic->SetAlpha(0.3f);
            const uint64_t from = one.world.FrameCount();
            p->Close();

            // The list is checked before any frame runs: a closing popup no longer counts as open,
            // though it is still visible while it animates out.
            EXPECT_EQ(one.world.Popups(), std::vector<std::string>{})
                << "expected the popup out of the list at once, got " << Text(one.world.Popups());
            EXPECT_EQ(p->disappears, 1);
            // With an animation the object must stay shown, or there would be nothing to see
            // moving; NONE is hidden before Close returns.
            EXPECT_EQ(paneltest::Shown(*p), !instant) << "right after the close";
            EXPECT_NEAR(paneltest::RootScale(*p).x, startScale, 1e-5f) << "at once";
            if (group && !inert) {
                EXPECT_FLOAT_EQ(paneltest::GroupAlpha(*p), startAlpha)
                    << "at once: expected alpha " << startAlpha << ", got " << paneltest::GroupAlpha(*p);
            }
            if (instant) {
                // Longer than a whole animation, so a late callback or move would show up. The
                // rest of the loop body expects an animation, hence the `continue`.
                one.world.Frames(kFrames + 5);
                EXPECT_EQ(p->outDone, 0) << "expected no completion callback without an out-animation";
                EXPECT_TRUE(Near(paneltest::RootPosition(*p), kRest));
                continue;
            }

            one.world.Frames(15);
            const float s = inert ? 0 : Share(0.5f);
            // For TO_RIGHT this is x = 5 + (270 - 5) * Share(0.5) with y kept at 6: the move
            // starts from where the root stood, not from the centre.
            const lf::Vec3 mid = kRest + (end - kRest) * s;
            EXPECT_TRUE(Near(paneltest::RootPosition(*p), mid, 0.05f))
                << "halfway: expected the root at " << Text(mid) << ", got " << Text(paneltest::RootPosition(*p));
            EXPECT_NEAR(paneltest::RootScale(*p).x, startScale + (endScale - startScale) * s, 1e-4f);
            if (group && !inert) {
                float midAlpha = FadeAt(k.fade, 15, startAlpha, endAlpha);
                EXPECT_NEAR(paneltest::GroupAlpha(*p), midAlpha, 1e-4f)
                    << "halfway: expected alpha " << midAlpha << ", got " << paneltest::GroupAlpha(*p);
            }

            one.world.Frames(kFrames - 15 - 1);
            EXPECT_TRUE(paneltest::Shown(*p)) << "expected the panel shown until the last frame";
            EXPECT_EQ(p->outDone, 0);
            // Frame 30 is checked on its own, because the panel must be hidden and the callback
            // made on the same frame: one frame earlier it was shown with no callback.
            one.world.Frames(1);
            EXPECT_EQ(paneltest::Shown(*p), inert) << "on frame " << kFrames;
            EXPECT_EQ(p->outDone, inert ? 0 : 1);
            if (!inert) {
                EXPECT_EQ(p->outDoneFrame - from, static_cast<uint64_t>(kFrames))
                    << "expected the completion on frame " << kFrames << ", got frame " << p->outDoneFrame - from;
            }
            EXPECT_TRUE(Near(paneltest::RootPosition(*p), end))
                << "at the end: expected the root at " << Text(end) << ", got " << Text(paneltest::RootPosition(*p));
            EXPECT_NEAR(paneltest::RootScale(*p).x, endScale, 1e-5f);
            if (group && !inert) {
                EXPECT_FLOAT_EQ(paneltest::GroupAlpha(*p), endAlpha);
            }
            // The inert fade-out must still be visible here, and a hidden panel must not come
            // back.
            one.world.Frames(60);
            EXPECT_EQ(paneltest::Shown(*p), inert) << "long after the close";
        }
    }
}

// The start state is taken from the panel right after OnAppear and must still hold when the delay
// ends, so the root doesn't sit at its final place first and then jump. The delay adds to the
// animation's time and takes nothing from it: 15 + 30 = 45 frames for FROM_TOP, 60 for FADE_ALPHA,
// 36 for FROM_SCALE.
TEST(UIPanelTest, DelayAnimInHoldsTheStartStateThenRunsTheWholeAnimation) {
    struct Case {
        ANIM_IN kind;
        float delay;
        // The delay in frames of 1/60 s, written out so that no rounding enters the expected
        // frame: 0.1 s is 6.
        int delayFrames;
    };
    const Case cases[] = {
        {ANIM_IN::FROM_TOP, 0.25f, 15}, {ANIM_IN::FADE_ALPHA, 0.5f, 30}, {ANIM_IN::FROM_SCALE, 0.1f, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.kind) + " after " + std::to_string(c.delay) + " s");
        OnePanel one({{"animIn", Name(c.kind)}, {"delayAnimIn", c.delay}});
        PausePopup* p = one.panel;
        ASSERT_NE(p, nullptr);
        const uint64_t from = one.world.FrameCount();
        p->OnAppear(0);
        const lf::Vec3 position = paneltest::RootPosition(*p), scale = paneltest::RootScale(*p);
        one.world.Frames(c.delayFrames);
        EXPECT_TRUE(Near(paneltest::RootPosition(*p), position))
            << "during the delay: expected the root at " << Text(position) << ", got "
            << Text(paneltest::RootPosition(*p));
        EXPECT_TRUE(Near(paneltest::RootScale(*p), scale))
            << "during the delay: got scale " << Text(paneltest::RootScale(*p));
        EXPECT_FLOAT_EQ(paneltest::GroupAlpha(*p), 0.0f) << "during the delay";
        // Frame 29 of the animation. A short fade ended at 22.5 frames and a full one is at 29 /
        // 30 of its time, so an alpha above 0.5 fits both.
        one.world.Frames(kFrames - 1);
        EXPECT_EQ(p->inDone, 0) << "expected no completion before " << c.delayFrames + kFrames << " frames";
        EXPECT_GT(paneltest::GroupAlpha(*p), 0.5f) << "expected the fade well under way";
        one.world.Frames(1);
        EXPECT_EQ(p->inDone, 1);
        EXPECT_EQ(p->inDoneFrame - from, static_cast<uint64_t>(c.delayFrames + kFrames))
            << "expected the completion on frame " << c.delayFrames + kFrames << ", got " << p->inDoneFrame - from;
        EXPECT_FLOAT_EQ(paneltest::GroupAlpha(*p), 1.0f);
    }
}

// Stops the game's clock just before the animation starts and checks whether it still ends after
// 30 frames. Cases that wait are then released by restoring the time scale, and must take their
// full 30 frames from that point, so the stopped time counted for nothing.
TEST(UIPanelTest, RealTimePanelsFinishWhileTheGameIsStoppedExceptTheScaleOut) {
    struct Case {
        std::string setting, value;
        bool unscaled;
        // Kept apart from `unscaled` because TO_SCALE runs on game time whatever the setting says:
        // it has the first true and this one false.
        bool finishesStopped;
    };
    std::vector<Case> cases;
    for (ANIM_IN k : {ANIM_IN::FROM_TOP, ANIM_IN::FROM_LEFT, ANIM_IN::FROM_RIGHT, ANIM_IN::FROM_BOT,
                      ANIM_IN::FADE_ALPHA, ANIM_IN::FROM_SCALE})
        cases.push_back({"animIn", Name(k), true, true});
    for (ANIM_OUT k : {ANIM_OUT::TO_TOP, ANIM_OUT::TO_LEFT, ANIM_OUT::TO_RIGHT, ANIM_OUT::TO_BOT, ANIM_OUT::FADE_ALPHA})
        cases.push_back({"animOut", Name(k), true, true});
    cases.push_back({"animOut", "TO_SCALE", true, false});
    // On game time nothing moves while the game is stopped.
    cases.push_back({"animIn", "FROM_TOP", false, false});
    cases.push_back({"animOut", "TO_LEFT", false, false});

    for (const Case& c : cases) {
        const bool in = c.setting == "animIn";
        SCOPED_TRACE(c.setting + " " + c.value + (c.unscaled ? " on real time" : " on game time"));
        OnePanel one({{c.setting, c.value}, {"unscaleTime", c.unscaled}});
        PausePopup* p = one.panel;
        ASSERT_NE(p, nullptr);
        // A close needs a panel that is already shown, so the appearance and one frame run before
        // the clock is stopped.
        if (!in) {
            p->OnAppear(0);
            one.world.Frames(1);
        }
        one.world.Eng().Clock().SetTimeScale(0);
        const uint64_t from = one.world.FrameCount();
        if (in)
            p->OnAppear(0);
        else
            p->Close();
        // References, not copies: the callbacks update the panel's counters during the frames
        // below, and each check must read the current value.
        int& done = in ? p->inDone : p->outDone;
        uint64_t& doneFrame = in ? p->inDoneFrame : p->outDoneFrame;
        one.world.Frames(kFrames - 1);
        EXPECT_EQ(done, 0) << "expected no completion before frame " << kFrames;
        one.world.Frames(1);
        if (c.finishesStopped) {
            EXPECT_EQ(done, 1) << "expected the animation to complete at time scale 0";
            EXPECT_EQ(doneFrame - from, static_cast<uint64_t>(kFrames))
                << "expected frame " << kFrames << ", got " << doneFrame - from;
            // Either way the final visibility follows the direction: an in-animation leaves the
            // panel shown, an out-animation hides it.
            EXPECT_EQ(paneltest::Shown(*p), in);
            continue;
        }
        // With the 30 frames before, the panel has now waited 120 frames, four times the
        // animation's length.
        one.world.Frames(90);
        EXPECT_EQ(done, 0) << "expected the animation to wait while the time scale is 0";
        EXPECT_TRUE(paneltest::Shown(*p));
        one.world.Eng().Clock().SetTimeScale(1);
        const uint64_t resumed = one.world.FrameCount();
        one.world.Frames(kFrames);
        EXPECT_EQ(done, 1) << "expected the animation to complete once the time scale is back";
        EXPECT_EQ(doneFrame - resumed, static_cast<uint64_t>(kFrames))
            << "expected frame " << kFrames << " after the time scale came back, got " << doneFrame - resumed;
        EXPECT_EQ(paneltest::Shown(*p), in);
    }
}

// If the out-animation survived the new showing, its end would hide a panel the player has just
// reopened. The test interrupts it at frame 10 of 30, then runs well past the frame it would have
// ended on.
TEST(UIPanelTest, ShowingAgainDuringTheOutAnimationStopsItAndPlaysTheInAnimationFromItsStart) {
    OnePanel one({{"animIn", "FROM_RIGHT"}, {"animOut", "TO_BOT"}});
    PausePopup* p = one.panel;
    ASSERT_NE(p, nullptr);
    p->OnAppear(0);
    one.world.Frames(kFrames);
    ASSERT_EQ(p->inDone, 1);
    p->Close();
    one.world.Frames(10);
    // Confirms that there is something to interrupt: the root is on its way from 0 to -480 and the
    // alpha on its way to 0.
    ASSERT_LT(paneltest::RootPosition(*p).y, -1.0f) << "expected the out-animation under way";
    ASSERT_LT(paneltest::GroupAlpha(*p), 1.0f);

    // Goes through Show, not OnAppear, so that the popup also returns to the list that Close took
    // it out of.
    ASSERT_EQ(PausePopup::Show(), p) << "expected the same panel object";
    // The start is a full reset to {1080, 0, 0}, with nothing kept of the y reached on the way
    // down.
    EXPECT_TRUE(Near(paneltest::RootPosition(*p), {W, 0, 0}))
        << "expected the in-animation's start, got " << Text(paneltest::RootPosition(*p));
    EXPECT_FLOAT_EQ(paneltest::GroupAlpha(*p), 0.0f);
    EXPECT_TRUE(Near(paneltest::RootScale(*p), lf::Vec3::One()));
    EXPECT_EQ(one.world.Popups(), std::vector<std::string>{"PopupPause"});
    one.world.Frames(kFrames);
    // The count runs over both showings: one completion before the close, one after it.
    EXPECT_EQ(p->inDone, 2);
    EXPECT_TRUE(Near(paneltest::RootPosition(*p), {0, 0, 0})) << "got " << Text(paneltest::RootPosition(*p));
    EXPECT_FLOAT_EQ(paneltest::GroupAlpha(*p), 1.0f);
    one.world.Frames(60);
    EXPECT_TRUE(paneltest::Shown(*p)) << "expected the stopped out-animation never to hide the panel";
    EXPECT_EQ(p->outDone, 0) << "expected the stopped out-animation never to complete";
}

// Plays a script of shows and closes against frame numbers and records when the panel goes from
// shown to hidden. Each case gets its own world, so no timer is left over from the one before. One
// second is 60 frames: "show 2" at frame 60 must close at 60 + 120 = 180, not at the 120 of the
// first showing.
TEST(UIPanelTest, ADisplayTimerClosesThePanelAndRestartsWithEachShowing) {
    struct Step {
        int atFrame;      // frames after the first showing
        const char* act;  // "show N" (seconds), "close"
    };
    struct Case {
        const char* what;
        const char* animOut;
        std::vector<Step> steps;
        // In both -1 cases the first timer would have fired at frame 120, after the panel was
        // shown again with "show 0", which sets no timer. A leftover timer would therefore hide it
        // before the end frame.
        int closedAt;  // the frame the panel is hidden at; -1: still shown at the end
        int endFrame;
    };
    const Case cases[] = {
        {"closes after its time", "NONE", {{0, "show 2"}}, 120, 200},
        {"shown again before then: the time counts from the new showing",
         "NONE",
         {{0, "show 2"}, {60, "show 2"}},
         180,
         240},
        {"shown again with a shorter time", "NONE", {{0, "show 2"}, {30, "show 1"}}, 90, 200},
        {"closed earlier without an out-animation: the timer is gone",
         "NONE",
         {{0, "show 2"}, {30, "close"}, {60, "show 0"}},
         -1,
         240},
        {"closed earlier with an out-animation: the timer is gone when it ends",
         "TO_BOT",
         {{0, "show 2"}, {30, "close"}, {90, "show 0"}},
         -1,
         240},
        {"closed by the timer, then shown again with a time", "NONE", {{0, "show 1"}, {90, "show 1"}}, 150, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        paneltest::PanelWorld world({LayoutOf(UI_PANEL::PopupWarning, {{"animOut", c.animOut}, {"animOutTime", 0.5}})});
        ASSERT_TRUE(world.Loaded()) << world.LoadLog();
        paneltest::WarningPopup* p = nullptr;
        int frame = 0;
        int hiddenAt = -1;
        size_t next = 0;
        bool wasShown = false;
        for (; frame <= c.endFrame; ++frame) {
            // Steps must be listed in frame order, since `next` just moves forward. They act
            // before the visibility is read and before the frame runs, so `frame` is the number of
            // frames already played: a 2 s timer set at 0 is seen at exactly 120.
            while (next < c.steps.size() && c.steps[next].atFrame == frame) {
                std::string act = c.steps[next++].act;
                if (act == "close") {
                    ASSERT_NE(p, nullptr);
                    p->Close();
                } else {
                    // The number starts after the five characters of "show ", so "show 2" gives
                    // 2.0 seconds.
                    p = paneltest::WarningPopup::Show(std::stof(act.substr(5)));
                    ASSERT_NE(p, nullptr);
                    // Forgets an earlier hiding, so the value left at the end belongs to the last
                    // showing. In the last case the panel hides at 60, is shown at 90, and 150 is
                    // what gets compared.
                    hiddenAt = -1;
                }
            }
            const bool shown = p && paneltest::Shown(*p);
            // Records the change from shown to hidden, not the hidden state, so the frames before
            // the first showing don't count; the test for < 0 keeps the first such frame.
            if (wasShown && !shown && hiddenAt < 0) hiddenAt = frame;
            wasShown = shown;
            world.Frames(1);
        }
        // A close by the timer or by hand: each one dismisses the popup.
        if (c.closedAt < 0) {
            EXPECT_TRUE(paneltest::Shown(*p))
                << "expected the panel still shown at frame " << c.endFrame << ", got it hidden at frame " << hiddenAt;
        } else {
            EXPECT_EQ(hiddenAt, c.closedAt)
                << "expected the panel hidden from frame " << c.closedAt << ", got " << hiddenAt;
            EXPECT_EQ(world.Popups(), std::vector<std::string>{})
                << "expected the timer's close to dismiss it, got " << Text(world.Popups());
        }
    }
}

// These three in-animations don't write the root's position, so the place where TO_LEFT ended
// stays in force at the next showing. Scale and alpha are different: every appearance sets them,
// and they end at 1 again even with NONE.
TEST(UIPanelTest, AfterAMoveToTheLeftANonMovingShowingShowsThePanelWhereItWasLeft) {
    for (ANIM_IN k : {ANIM_IN::FADE_ALPHA, ANIM_IN::FROM_SCALE, ANIM_IN::NONE}) {
        SCOPED_TRACE(Name(k));
        OnePanel one({{"animIn", Name(k)}, {"animOut", "TO_LEFT"}});
        PausePopup* p = one.panel;
        ASSERT_NE(p, nullptr);
        p->OnAppear(0);
        one.world.Frames(kFrames);
        p->Close();
        one.world.Frames(kFrames);
        ASSERT_FALSE(paneltest::Shown(*p));
        // A quarter of the screen to the left, -270. The y of 0 is the root's own place, since
        // nothing in this test moves it vertically.
        const lf::Vec3 left{-0.25f * W, 0, 0};
        EXPECT_TRUE(Near(paneltest::RootPosition(*p), left))
            << "after the close: expected the root at " << Text(left) << ", got " << Text(paneltest::RootPosition(*p));
        PausePopup::Show();
        // Five frames past the animation's end, so a late move back to the centre would be caught
        // too.
        one.world.Frames(kFrames + 5);
        EXPECT_TRUE(paneltest::Shown(*p));
        EXPECT_TRUE(Near(paneltest::RootPosition(*p), left)) << "shown again: expected the root still at " << Text(left)
                                                             << ", got " << Text(paneltest::RootPosition(*p));
        EXPECT_TRUE(Near(paneltest::RootScale(*p), lf::Vec3::One()));
        EXPECT_FLOAT_EQ(paneltest::GroupAlpha(*p), 1.0f) << "expected the fade-out undone";
    }
}

}  // namespace
