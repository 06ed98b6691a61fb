// Tests of the shared counting and fill tweens: whole-number texts cut toward zero on every
// update, the delay before the count, the default easing, and the component as the target.
#include "game/ui/utils.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/ui_label.h"
#include "tests/support/headless_game.h"

namespace {

// Accepts an optional minus followed by digits only, so "12.5", "1,000", a lone "-" and an empty
// text all fail.
bool IsPlainInteger(const std::string& s) {
    if (s.empty()) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i) {
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // can hold.
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

class UtilsTest : public ::testing::Test {
protected:
    lf::Text* MakeText(const char* name) { return game.CreateObject(name)->AddComponent<lf::Text>(); }
    lf::test::HeadlessGame game;
};

TEST_F(UtilsTest, ChangeTextCountsDownInWholeNumbersWithTheDefaultEase) {
    lf::Text* score = MakeText("Score");
    lf::TweenHandle h = Utils::ChangeText(score, 1000, 0, 0.5f, 0);
    // Code that looks up or stops the count must use the text component; asking by its object
    // finds nothing.
    EXPECT_TRUE(lf::IsTweening(score)) << "expected the text component to be the target";
    EXPECT_FALSE(lf::IsTweening(&score->Object()));
    for (int frame = 1; frame <= 30; ++frame) {
        game.RunFrames(1);
        const std::string& shown = score->GetText();
        EXPECT_TRUE(IsPlainInteger(shown)) << "frame " << frame << ": expected a plain integer, got \"" << shown << "\"";
        const int expected = static_cast<int>(1000 - 1000 * lf::Evaluate(lf::kDefaultEase, frame / 30.0f));
        // One unit of slack, because the value is cut to a whole number and a tiny rounding
        // difference near a boundary can change the result by 1.
        EXPECT_NEAR(std::stoi(shown), expected, 1) << "frame " << frame;
    }
    EXPECT_EQ(score->GetText(), "0") << "expected 0 after 0.5 s";
    // Once the count has ended the handle reports inactive.
    EXPECT_FALSE(h.IsActive());
}

// The delay takes 15 frames and the count 30, so the text first changes at frame 15 and reaches
// its end at frame 45. The label has no Text assigned and still reads back what the count set.
TEST_F(UtilsTest, ChangeTextWaitsItsDelayAndCutsTowardZero) {
    auto* gold = game.CreateObject("Gold")->AddComponent<UILabel>();
    gold->text("was");
    Utils::ChangeText(gold, 0, 1000, 0.5f, 0.25f);
    game.RunFrames(14);
    EXPECT_EQ(gold->text(), "was") << "expected the label left alone during the delay";
    game.RunFrames(16);  // 0.25 s into the count: the eased share 0.75 of the way
    EXPECT_EQ(gold->text(), "750");
    game.RunFrames(15);
    EXPECT_EQ(gold->text(), "1000") << "expected no separators, got " << gold->text();

    lf::Text* down = MakeText("Down");
    Utils::ChangeText(down, 0, -10, 1, 0);
    game.RunFrames(1);  // about -0.33
    // The text must be "0", not "-0" or "-1", so the cut is toward zero and not downward.
    EXPECT_EQ(down->GetText(), "0") << "expected -0.33 cut toward zero, got " << down->GetText();
    game.RunFrames(59);
    EXPECT_EQ(down->GetText(), "-10");
}

TEST_F(UtilsTest, ChangeImageFillTweensTheImagesFillAmount) {
    auto* bar = game.CreateObject("Bar")->AddComponent<lf::Image>();
    // A delay of 6 frames, then 30 frames of fill: half the time is reached at frame 21 and the
    // end at frame 36.
    Utils::ChangeImageFill(bar, 0.2f, 0.8f, 0.5f, 0.1f);
    EXPECT_TRUE(lf::IsTweening(bar)) << "expected the image to be the target";
    game.RunFrames(6);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.2f) << "expected the start once the delay is over";
    game.RunFrames(15);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.2f + 0.6f * lf::Evaluate(lf::kDefaultEase, 0.5f));
    game.RunFrames(15);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.8f);
    // A missing image is accepted and gives back an inactive handle, so callers needn't check
    // first.
    EXPECT_FALSE(Utils::ChangeImageFill(nullptr, 0, 1, 1, 0).IsActive()) << "expected nothing started for no image";
}

}  // namespace
