// Tests of the lose screen: its main-menu button's wait, the continue that keeps the score and
// gives the hearts back (as often as the player likes), and the fresh attempt that its replay
// and the pause menu's restart both start.
#include "game/screens/lose_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/context.h"
#include "game/screens/popup_pause.h"
#include "game/ui/gui_manager.h"
#include "tests/game/game_fixture.h"
#include "tests/game/gameplay/play_fixture.h"

namespace {

using lf::test::ChartSection;
using lf::test::PlayFixture;

// dynamic_cast gives null both when no screen is current and when another type is on top, so null
// means the lose screen is not showing. Callers assert on it before they use the pointer.
LoseScreen* Lose() { return dynamic_cast<LoseScreen*>(GUIManager::Instance()->GetCurrentScreen()); }

// rfind with start 0 can match only at the very beginning, so this is a prefix test: "Lose "
// counts "Lose Free Solo difficult EASY" but not an event with the word further in. It counts over
// the whole log, so a caller compares the count before and after a step.
int EventsStartingWith(const std::string& prefix) {
    int n = 0;
    for (const std::string& e : lf::test::LoggedEvents()) n += e.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

// A song with notes for half a minute: play goes on after a continue.
PlayFixture LongSong() {
    ChartSection section{true, {}};
    // The first value runs from 1.0 to 30.0 and the second cycles through 0, 1, 2, 3.
    for (int i = 0; i < 30; ++i) section.notes.push_back({1.0 + i, i % 4, 0});
    return PlayFixture({{section}});
}

// Five misses use up the five hearts of a fresh attempt or a continue. Called with fewer hearts
// left, it would go on missing after the loss.
void LoseTheRun(PlayFixture& f) {
    for (int i = 0; i < 5; ++i) f.Screen().OnMiss();
}

TEST(LoseScreenTest, ItsMainMenuButtonReactsOnlyAfterThreeSeconds) {
    PlayFixture f = LongSong();
    f.StartFree(1);
    f.RunCountDown();
    LoseTheRun(f);
    LoseScreen* lose = Lose();
    ASSERT_NE(lose, nullptr) << "expected the lose screen, got " << PlayFixture::TopScreen();
    EXPECT_EQ(lf::test::LoggedEvents().back(), "Lose Free Solo difficult EASY");
    // At 60 frames a second, 179 frames are 2.98 s and the two further ones make 3.02 s, so the
    // checks stand one frame either side of the limit and not on it.
    f.Frames(179);
    EXPECT_FALSE(lose->btnClose->interactable) << "expected the main-menu button waiting under 3 s";
    f.Frames(2);
    EXPECT_TRUE(lose->btnClose->interactable) << "expected the main-menu button usable after 3 s";
    // The handler is called directly, so this checks where the button leads, not whether a tap
    // reaches it.
    lose->ButtonMainMenu();
    EXPECT_NE(lf::test::ShownMainScreen(), nullptr) << "expected the main screen, got " << PlayFixture::TopScreen();
}

TEST(LoseScreenTest, EveryContinueKeepsTheScoreAndGivesFiveHeartsAgain) {
    PlayFixture f = LongSong();
    f.StartFree(1);
    f.RunCountDown();
    f.Screen().score = 40000;
    // Repeating the loss shows a limit on continues, or hearts given back only the first time,
    // which one round would miss.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("loss " + std::to_string(round));
        // The log keeps the events of earlier rounds, so the check below is on the difference.
        const int losses = EventsStartingWith("Lose ");
        LoseTheRun(f);
        ASSERT_NE(Lose(), nullptr) << "expected the lose screen, got " << PlayFixture::TopScreen();
        EXPECT_EQ(EventsStartingWith("Lose "), losses + 1) << "expected the lose screen once per loss";
        // Read after the misses, so the comparison covers just what the continue does to the
        // score.
        const int32_t score = f.Screen().score;
        Lose()->ButtonContinue();
        Lose();  // a second tap on the closing screen does nothing
        EXPECT_EQ(PlayFixture::TopScreen(), "PlayScreen");
        f.Frames(61);
        PlayScreen& s = f.Screen();
        EXPECT_EQ(s.score, score) << "expected the continue to keep the score";
        EXPECT_EQ(s.heart, 5);
        EXPECT_FALSE(s.isLose);
        EXPECT_TRUE(Context::Current().isPlaying) << "expected play again a second after the continue";
        EXPECT_TRUE(f.Controller().enable);
    }
}

TEST(LoseScreenTest, ReplayAndThePauseMenusRestartBothStartAFreshAttempt) {
    struct Case {
        const char* name;
        bool fromPause;
    };
    for (const Case c : {Case{"lose screen replay", false}, Case{"pause menu restart", true}}) {
        SCOPED_TRACE(c.name);
        PlayFixture f = LongSong();
        f.StartStory(1);
        f.RunCountDown();
        PlayScreen& s = f.Screen();
        s.score = 25000;
        s.OnAddMove(0);  // a note caught: some progress
        // Two misses leave three hearts: the pause case restarts from there, while the replay case
        // misses three more times and loses.
        s.OnMiss();
        s.OnMiss();
        // Without progress to lose, the later check for 0 would prove nothing.
        ASSERT_GT(s.move, 0);
        if (c.fromPause) {
            s.ButtonPause();
            ASSERT_TRUE(PlayFixture::PauseShown());
            static_cast<PopupPause*>(GUIManager::Instance()->GetPanel(UI_PANEL::PopupPause))->ButtonRestart();
            EXPECT_FALSE(PlayFixture::PauseShown());
        } else {
            s.OnMiss();
            s.OnMiss();
            s.OnMiss();
            ASSERT_NE(Lose(), nullptr);
            Lose()->ButtonReplay();
        }
        EXPECT_EQ(PlayFixture::TopScreen(), "PlayScreen");
        // The reference was taken before the restart, so these checks rely on the same screen
        // object being used for the new attempt.
        EXPECT_EQ(s.score, 0) << "expected the score from 0";
        EXPECT_EQ(s.move, 0) << "expected the progress from 0";
        EXPECT_FLOAT_EQ(s.imgProgess->FillAmount(), 0.0f);
        EXPECT_EQ(s.heart, 5);
        EXPECT_EQ(f.Controller().indexSong, 0) << "expected the chapter from its first song";
        f.RunCountDown();
        EXPECT_TRUE(Context::Current().isPlaying) << "expected the count-down again, then play";
    }
}

TEST(LoseScreenTest, AppearingClosesThePauseMenu) {
    PlayFixture f = LongSong();
    f.StartFree(1);
    f.RunCountDown();
    f.Screen().ButtonPause();
    ASSERT_TRUE(PlayFixture::PauseShown());
    // Shown directly, without a loss, so that nothing but its appearing can account for the closed
    // menu.
    LoseScreen::Show();
    EXPECT_FALSE(PlayFixture::PauseShown()) << "expected the pause menu closed under the lose screen";
}

}  // namespace
