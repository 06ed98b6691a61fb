// Tests of the back key: it pauses play, resumes from the pause menu and quits from the main
// menu, and on the win and lose screens collects or leaves once their close button is usable,
// each through the button's own handler.
#include "game/screens/back_key.h"

#include <gtest/gtest.h>

#include "game/audio/audio_assistant.h"
#include "game/core/context.h"
#include "game/core/game_manager.h"
#include "game/screens/free_play_screen.h"
#include "game/screens/main_screen.h"
#include "game/screens/story_mode_screen.h"
#include "game/screens/win_screen.h"
#include "game/ui/gui_manager.h"
#include "tests/game/gameplay/play_fixture.h"

namespace {

using lf::test::ChartSection;

// One frame is run after the push, so the key has been handled by the time the caller checks
// anything.
void PressBack(lf::test::PlayFixture& f) {
    f.Game().Eng().PushEvent({lf::PlatformEvent::Kind::Back, {0, 0}});
    f.Frames(1);
}

TEST(BackKeyTest, PausesPlayResumesFromThePauseMenuAndQuitsFromTheMainMenu) {
    lf::test::PlayFixture f({{ChartSection{true, {{30.0, 0, 0}}}}});
    f.StartFree(1);
    f.RunCountDown();
    ASSERT_TRUE(Context::Current().isPlaying);
    // The list of shots keeps growing, so the sound check compares its length before and after the
    // press instead of expecting a fixed number.
    const size_t shots = AudioAssistant::ShotsPlayed().size();
    PressBack(f);
    EXPECT_FALSE(Context::Current().isPlaying) << "expected the back key to pause play";
    UIPanel* popup = GUIManager::Instance()->GetTopPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetID(), UI_PANEL::PopupPause);
    EXPECT_EQ(AudioAssistant::ShotsPlayed().size(), shots + 1) << "expected the pause button's sound";
    f.Frames(20);
    PressBack(f);
    EXPECT_TRUE(Context::Current().isPlaying) << "expected the back key to resume from the pause menu";

    // Each screen is opened directly through its static Show, with no walk through the menus. The
    // last pass must leave the main menu on top, because the quit check below depends on it.
    for (void (*show)() : {&StoryModeScreen::Show, &FreePlayScreen::Show}) {
        show();
        f.Frames(30);
        PressBack(f);
        f.Frames(30);
        UIPanel* current = GUIManager::Instance()->GetCurrentScreen();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->GetID(), UI_PANEL::MainScreen) << "expected the back key to go back to the main menu";
    }
    // Checked before the press, so that a quit requested by one of the earlier back presses can't
    // be mistaken for the result of the last one.
    EXPECT_FALSE(f.Game().Eng().QuitRequested());
    PressBack(f);
    EXPECT_TRUE(f.Game().Eng().QuitRequested()) << "expected the back key to quit from the main menu";
    EXPECT_EQ(f.Game().Eng().ExitCode(), 0);
}

TEST(BackKeyTest, OnTheWinAndLoseScreensItDoesWhatTheCloseButtonDoesOnceThatIsUsable) {
    // Each outcome gets its own fixture, so the lose case doesn't start from the state that the
    // win case left.
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "the win screen" : "the lose screen");
        lf::test::PlayFixture f({{ChartSection{true, {{1.0, 0, 0}, {20.0, 1, 0}}}}});
        f.StartFree(1);
        f.RunCountDown();
        // The win screen is shown directly with a score of 600, after play is stopped by hand. The
        // lose screen is reached through play itself, by reporting five misses.
        if (won) {
            Context::Current().isPlaying = false;
            WinScreen::Show(600);
        } else {
            for (int i = 0; i < 5; ++i) f.Screen().OnMiss();
        }
        f.Frames(1);
        const std::string shown = won ? "WinScreen" : "LoseScreen";
        ASSERT_EQ(lf::test::PlayFixture::TopScreen(), shown);
        const int64_t gold = GameManager::Instance()->Data.Gold;
        // This early press must be dropped, not remembered: a press that was merely put off would
        // show up as a changed screen or changed gold after the 150 frames.
        PressBack(f);
        f.Frames(150);  // well past when the menu would follow a collect
        EXPECT_EQ(lf::test::PlayFixture::TopScreen(), shown) << "expected the key to do nothing before the button is usable";
        EXPECT_EQ(GameManager::Instance()->Data.Gold, gold);
        // At 60 frames a second, 1 + 1 + 150 = 152 frames are about 2.5 s, still too early; 40
        // more make 192 frames, or 3.2 s.
        f.Frames(40);  // 3 s on the screen: its close button is usable
        const size_t shots = AudioAssistant::ShotsPlayed().size();
        PressBack(f);
        EXPECT_EQ(AudioAssistant::ShotsPlayed().size(), shots + 1) << "expected the close button's sound";
        if (won) {
            EXPECT_EQ(GameManager::Instance()->Data.Gold, gold + 151) << "expected the plain reward collected";
            // This press comes while the win screen is still waiting to leave, so it tests both
            // that the reward is paid once and, further down, that the key doesn't carry over into
            // a quit.
            PressBack(f);
            EXPECT_EQ(GameManager::Instance()->Data.Gold, gold + 151) << "expected a second press to collect nothing";
            f.Frames(125);
        }
        // The lose screen has had only the frame of the press itself to get here, while the win
        // screen was given 125 more.
        EXPECT_EQ(lf::test::PlayFixture::TopScreen(), "MainScreen");
        EXPECT_FALSE(f.Game().Eng().QuitRequested());
    }
}

}  // namespace
