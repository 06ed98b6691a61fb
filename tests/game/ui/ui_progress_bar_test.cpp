// Tests of UIProgressBar, frame by frame: the wrap-around of a smaller value (up to full,
// empty, up to the value, the 0.3 s split by the two distances), the reverse shrink, the
// sliced mode on widths, and the thumb that follows the fill and hides near full.
#include "game/ui/ui_progress_bar.h"

#include <gtest/gtest.h>

#include "engine/tween/ease.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/headless_game.h"

namespace {

using lf::GameObject;

float Eased(float t) { return lf::Evaluate(lf::kDefaultEase, t); }

class ProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* o = game.CreateObject("Bar");
        bg = Element("BG", o, 400);
        fg = Element("FG", o, 400);
        thumb = Element("Thumb", &fg->Object(), 20);
        bar = o->AddComponent<UIProgressBar>();
        bar->FG = fg;
        bar->BG = bg;
    }
    lf::Image* Element(const char* name, GameObject* parent, float width) {
        GameObject* o = game.CreateObject(name, &parent->GetTransform());
        o->AddComponent<lf::RectTransform>()->SetSizeDelta({width, 30});
        return o->AddComponent<lf::Image>();
    }
    // Puts the bar at `v` at once, as if an earlier change had ended.
    void Start(float v) {
        bar->value = v;
        fg->SetFillAmount(v);
        fg->Rect()->SetWidth(400 * v);
    }
    float Fill() const { return fg->FillAmount(); }
    float Width() const { return fg->Rect()->Size().x; }

    lf::test::HeadlessGame game;
    UIProgressBar* bar = nullptr;
    lf::Image* fg = nullptr;
    lf::Image* bg = nullptr;
    lf::Image* thumb = nullptr;
};

// 0.9 to 0.3: 0.075 s (4.5 frames) up to full, then 0.225 s (13.5 frames) from empty. Frame 4
// is still short of full; the run up reaches 1 at frame 5, whose task step (before the tweens)
// has already emptied the bar and started the second run, which sets its start 0 last.
TEST_F(ProgressBarTest, ASmallerValueWrapsAroundThroughFullAndEmpty) {
    Start(0.9f);
    bar->SetValue(0.3f, false);
    EXPECT_FLOAT_EQ(bar->value, 0.3f);
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(Fill(), 0.9f + 0.1f * Eased(1 / 4.5f));
    game.RunFrames(3);
    EXPECT_FLOAT_EQ(Fill(), 0.9f + 0.1f * Eased(4 / 4.5f)) << "frame 4: expected just short of full";
    EXPECT_LT(Fill(), 1.0f);
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(Fill(), 0) << "frame 5: expected the bar emptied after 0.075 s, got " << Fill();
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(Fill(), 0.3f * Eased(1 / 13.5f)) << "frame 6: expected the run from empty started";
    game.RunFrames(12);
    EXPECT_FLOAT_EQ(Fill(), 0.3f * Eased(13 / 13.5f)) << "frame 18: expected just short of 0.3";
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(Fill(), 0.3f) << "frame 19: expected exactly 0.3, 0.225 s after the drop";
    game.RunFrames(30);
    EXPECT_FLOAT_EQ(Fill(), 0.3f);
}

TEST_F(ProgressBarTest, AReverseChangeShrinksAndALargerValueGrowsIn03Seconds) {
    struct Case {
        const char* name;
        float from, to;
        bool reverse;
    };
    for (Case c : {Case{"reverse shrink", 0.9f, 0.3f, true}, Case{"growth", 0.2f, 0.7f, false},
                   Case{"reverse growth", 0.2f, 0.7f, true}}) {
        Start(c.from);
        bar->SetValue(c.to, c.reverse);
        game.RunFrames(9);
        const float mid = c.from + (c.to - c.from) * Eased(0.5f);
        EXPECT_FLOAT_EQ(Fill(), mid) << c.name << ": at 0.15 s expected " << mid << ", got " << Fill();
        game.RunFrames(9);
        EXPECT_FLOAT_EQ(Fill(), c.to) << c.name << ": at 0.3 s expected " << c.to << ", got " << Fill();
    }
}

TEST_F(ProgressBarTest, FromExactlyFullTheWrapStartsFromEmpty) {
    Start(1);
    bar->SetValue(0.5f, false);
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(Fill(), 0.5f * Eased(1 / 18.0f)) << "expected the run from empty at once, got " << Fill();
    game.RunFrames(17);
    EXPECT_FLOAT_EQ(Fill(), 0.5f) << "expected all 0.3 s for the run from empty";
}

TEST_F(ProgressBarTest, SlicedModeChangesTheWidthOfTheFillAgainstTheBackground) {
    bar->Sliced = true;
    bg->Rect()->SetWidth(500);  // the full width is the background's
    Start(0.5f);
    fg->Rect()->SetWidth(250);
    bar->SetValue(0.9f, false);
    game.RunFrames(18);
    EXPECT_FLOAT_EQ(Width(), 450) << "expected 0.9 of the background's 500, got " << Width();
    EXPECT_FLOAT_EQ(fg->Rect()->Size().y, 30) << "expected the height kept";

    // 450 to 100 of 500: 50 up to full and 100 from empty, 0.1 s and 0.2 s.
    bar->SetValue(0.2f, false);
    EXPECT_FLOAT_EQ(bar->value, 0.2f);
    game.RunFrames(6);
    EXPECT_FLOAT_EQ(Width(), 0) << "expected the width dropped to 0 after 0.1 s, got " << Width();
    game.RunFrames(12);
    EXPECT_FLOAT_EQ(Width(), 100) << "expected 100 after 0.2 s more, got " << Width();
    EXPECT_FLOAT_EQ(fg->Rect()->Size().y, 30) << "expected the height kept";
    EXPECT_FLOAT_EQ(Fill(), 0.5f) << "expected the fill amount untouched in sliced mode";

    bar->SetValue(0.1f, true);
    game.RunFrames(18);
    EXPECT_FLOAT_EQ(Width(), 50) << "expected a reverse change to shrink to 50, got " << Width();
}

TEST_F(ProgressBarTest, TheThumbFollowsTheFillEdgeAndHidesAbove096) {
    bar->Thumb = thumb;
    thumb->Object().GetTransform().SetLocalPosition({0, 7, 3});
    struct Case {
        float fill;
        bool shown;
        float x;
    };
    for (Case c : {Case{0.25f, true, -100}, Case{0.96f, true, 184}, Case{0.97f, false, 184}, Case{0.5f, true, 0}}) {
        fg->SetFillAmount(c.fill);
        game.RunFrames(1);
        EXPECT_EQ(thumb->Enabled(), c.shown) << "fill " << c.fill << ": expected the thumb " << (c.shown ? "shown" : "hidden");
        lf::Vec3 p = thumb->Object().GetTransform().LocalPosition();
        EXPECT_FLOAT_EQ(p.x, c.x) << "fill " << c.fill << ": expected x " << c.x << ", got " << p.x;
        EXPECT_EQ(p.y, 7.0f);
        EXPECT_EQ(p.z, 3.0f);
    }
    bar->Sliced = true;
    fg->SetFillAmount(0.99f);
    game.RunFrames(1);
    EXPECT_TRUE(thumb->Enabled()) << "expected the thumb left alone in sliced mode";
}

}  // namespace
