// Tests of the loading overlay: the word's dots cycle every 0.5 s from each activation, the
// bar fills from empty over 2 s, and a deactivation ends the cycle so the next activation
// starts it afresh.
#include "game/ui/ui_loading.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/tween/ease.h"
#include "engine/ui/text.h"
#include "tests/support/headless_game.h"

namespace {

// The overlay stays inactive while its children, label and bar are wired up, so the
// SetActive(true) further down is the first activation UILoading sees with both its fields set.
// From there everything is counted in frames of 1/60 s: 30 frames make one dot step, 120 frames
// fill the bar.
TEST(UILoadingTest, EachActivationCyclesTheDotsEveryHalfSecondAndFillsTheBarOver2Seconds) {
    lf::test::HeadlessGame game;
    lf::GameObject* overlay = game.CreateObject("Loading");
    overlay->SetActive(false);
    lf::GameObject* word = game.CreateObject("Text", &overlay->GetTransform());
    auto* label = word->AddComponent<UILabel>();
    label->plainText = word->AddComponent<lf::Text>();
    label->text("Loading");
    auto* bar = game.CreateObject("Bar", &overlay->GetTransform())->AddComponent<lf::Image>();
    // A fill other than 0, so that the check right after the activation can tell an emptied bar
    // from an untouched one.
    bar->SetFillAmount(0.8f);
    auto* loading = overlay->AddComponent<UILoading>();
    loading->txt = label;
    loading->img = bar;

    overlay->SetActive(true);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0) << "expected the bar emptied at once";
    const char* cycle[] = {"Loading\n..", "Loading\n...", "Loading\n.", "Loading\n.."};
    for (int step = 0; step < 4; ++step) {
        // 29 frames stop one short of the step, so the previous word must still stand; the single
        // frame after it must change it. Step 1 thus ends at frame 60 and step 3 at frame 120.
        game.RunFrames(29);
        const std::string before = step == 0 ? "Loading" : cycle[step - 1];
        EXPECT_EQ(label->text(), before) << "step " << step << ": expected \"" << before << "\" until 0.5 s, got \""
                                         << label->text() << "\"";
        game.RunFrames(1);
        EXPECT_EQ(label->text(), cycle[step]) << "step " << step << ": expected \"" << cycle[step] << "\", got \""
                                              << label->text() << "\"";
        EXPECT_EQ(label->plainText->GetText(), cycle[step]);
        if (step == 1) {
            EXPECT_FLOAT_EQ(bar->FillAmount(), lf::Evaluate(lf::kDefaultEase, 0.5f)) << "expected half the way at 1 s";
        }
        if (step == 3) {
            EXPECT_FLOAT_EQ(bar->FillAmount(), 1) << "expected the bar full at 2 s";
        }
    }

    // Hidden while the word shows "..", shown again: the cycle starts from its first word.
    overlay->SetActive(false);
    // 45 frames exceed one 30-frame step, so a cycle still running while hidden would have changed
    // the word.
    game.RunFrames(45);
    overlay->SetActive(true);
    EXPECT_EQ(loading->x, 0);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0) << "expected the bar emptied again";
    game.RunFrames(29);
    EXPECT_EQ(label->text(), "Loading\n..") << "expected no step while hidden nor before 0.5 s, got \"" << label->text() << "\"";
    game.RunFrames(1);
    // A cycle that carried on would show three dots here. The restarted one repeats the two dots
    // already standing, so the check 30 frames later is what proves that steps are really being
    // taken.
    EXPECT_EQ(label->text(), "Loading\n..") << "expected the cycle restarted, got \"" << label->text() << "\"";
    game.RunFrames(30);
    EXPECT_EQ(label->text(), "Loading\n...");
    EXPECT_FLOAT_EQ(bar->FillAmount(), lf::Evaluate(lf::kDefaultEase, 0.5f));
}

}  // namespace
