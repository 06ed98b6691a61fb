// Tests of the panel manager's count-up tasks in 0.02 s fixed steps over 1/60 s frames (steps
// fall due at frames 2, 3, 4, 5, 6, 8, ...; 15 of them by frame 19): a count of at most one
// per step shows its end at once, a larger one covers about half the way in 0.3 s then jumps,
// and the fill runs for about a second and ends exactly on its value. No step falls due while
// game time is stopped.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/gui_manager.h"
#include "game/ui/ui_label.h"
#include "tests/support/headless_game.h"

namespace {

class CountUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = game.CreateObject("Host")->AddComponent<lf::Component>();
        label = game.CreateObject("Gold")->AddComponent<UILabel>();
        label->plainText = label->Object().AddComponent<lf::Text>();
        image = game.CreateObject("Bar")->AddComponent<lf::Image>();
    }
    lf::test::HeadlessGame game;
    lf::Component* host = nullptr;
    UILabel* label = nullptr;
    lf::Image* image = nullptr;
};

TEST_F(CountUpTest, ACountOfAtMostOnePerStepShowsItsEndAtOnce) {
    label->text("7");
    lf::TaskHandle h = host->StartTask(GUIManager::TextAnim(label, 0, 10));  // 0.33 a step
    EXPECT_EQ(label->text(), "10") << "expected 10 at once, got " << label->text();
    EXPECT_EQ(label->plainText->GetText(), "10");
    EXPECT_FALSE(host->IsTaskRunning(h)) << "expected the task over at once";
}

TEST_F(CountUpTest, ALargerCountCoversAboutHalfTheWayIn03SecondsThenJumps) {
    struct Case {
        int64_t from, to;
        const char* atFrame2;   // the first step
        const char* atFrame19;  // 15 steps, 0.3 s: about half of the way
        const char* atFrame20;  // the 16th step ends the count
    };
    for (Case c : {Case{0, 3000, "100", "1,500", "3,000"}, Case{5000, 2000, "4,900", "3,500", "2,000"}}) {
        const std::string name = std::to_string(c.from) + " to " + std::to_string(c.to);
        label->text("start");
        lf::TaskHandle h = host->StartTask(GUIManager::TextAnim(label, c.from, c.to));
        game.RunFrames(1);
        EXPECT_EQ(label->text(), "start") << name << ": expected no step in the first frame, got " << label->text();
        game.RunFrames(1);
        EXPECT_EQ(label->text(), c.atFrame2) << name << ": expected " << c.atFrame2 << ", got " << label->text();
        game.RunFrames(17);
        EXPECT_EQ(label->text(), c.atFrame19) << name << ": expected " << c.atFrame19 << ", got " << label->text();
        EXPECT_TRUE(host->IsTaskRunning(h));
        game.RunFrames(1);
        EXPECT_EQ(label->text(), c.atFrame20) << name << ": expected " << c.atFrame20 << ", got " << label->text();
        EXPECT_FALSE(host->IsTaskRunning(h)) << name << ": expected the count over after the jump";
    }
}

TEST_F(CountUpTest, NoStepFallsDueWhileGameTimeIsStopped) {
    label->text("start");
    host->StartTask(GUIManager::TextAnim(label, 0, 3000));
    host->StartTask(GUIManager::ProgressAnim(image, 0, 1));
    image->SetFillAmount(0.5f);
    game.Eng().Clock().SetTimeScale(0);
    game.RunFrames(30);
    EXPECT_EQ(label->text(), "start") << "expected no count at time scale 0, got " << label->text();
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f) << "expected no fill step at time scale 0";
    game.Eng().Clock().SetTimeScale(1);
    game.RunFrames(2);
    EXPECT_EQ(label->text(), "100");
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.02f);
}

TEST_F(CountUpTest, TheFillRunsAboutASecondAndEndsOnItsValue) {
    // 0.008 a step; the float sum of the 0.02 s steps reaches 1 at the 51st step (frame 62),
    // whose own step would overshoot to 0.508.
    lf::TaskHandle h = host->StartTask(GUIManager::ProgressAnim(image, 0.1f, 0.5f));
    game.RunFrames(2);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.108f);
    game.RunFrames(29);  // frame 31: 25 steps
    EXPECT_NEAR(image->FillAmount(), 0.3f, 1e-5f);
    game.RunFrames(30);  // frame 61: 50 steps
    EXPECT_NEAR(image->FillAmount(), 0.5f, 1e-5f);
    EXPECT_TRUE(host->IsTaskRunning(h)) << "expected one more step before the end";
    game.RunFrames(1);
    EXPECT_EQ(image->FillAmount(), 0.5f) << "expected exactly the end value, got " << image->FillAmount();
    EXPECT_FALSE(host->IsTaskRunning(h));
}

}  // namespace
