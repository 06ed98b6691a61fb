// Tests of the Story screen: which chapters are open, the selectors that wrap, what a chapter
// shows, and a start that checks the lock again.
#include "game/screens/story_mode_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/context.h"
#include "game/core/game_manager.h"
#include "game/ui/gui_manager.h"
#include "tests/game/gameplay/play_fixture.h"
#include "tests/game/game_fixture.h"

namespace {

using lf::test::PlayFixture;

// Each call shows the screen anew, which puts it back at chapter 0 and EASY. It throws if another
// screen is on top, as a reference cannot be null.
StoryModeScreen& OpenStory() {
    StoryModeScreen::Show();
    auto* screen = dynamic_cast<StoryModeScreen*>(GUIManager::Instance()->GetCurrentScreen());
    if (!screen) throw std::runtime_error("the Story screen did not open");
    return *screen;
}

// Returns the live record, so a test's change is seen by the game at once.
GameData& Record() { return GameManager::Instance()->Data; }

// Cutting the list back to song 0 first keeps purchases of an earlier case from carrying over: {2}
// leaves songs 0 and 2 unlocked. It relies on SetUnlocked taking an index past the end of the
// list.
void Unlock(const std::vector<int>& songs) {
    Record().ListUnlockSong.assign(1, true);
    for (int song : songs) Record().SetUnlocked(song, true);
}

// Both helpers look at both buttons, so if the two were shown together, or neither, each would
// return false.
bool StartShown(StoryModeScreen& s) { return s.btnStart->ActiveSelf() && !s.btnLock->ActiveSelf(); }
bool LockShown(StoryModeScreen& s) { return !s.btnStart->ActiveSelf() && s.btnLock->ActiveSelf(); }

TEST(StoryModeScreenTest, AChapterOpensOnlyWithAllThreeOfItsSongsBoughtAndItsLockNamesTheOthers) {
    PlayFixture f;
    struct Case {
        const char* name;
        std::vector<int> unlocked;
        bool open;
        const char* hint;  // the lock's words
    };
    // Each pair leaves out exactly one song, so a lock that forgot to check one of the three would
    // open in one of these cases.
    for (const Case& c : {Case{"a new player", {}, false, "Buy Solo, Duo and Trio in Free play"},
                          Case{"song 2", {2}, false, "Buy Solo and Trio in Free play"},
                          Case{"songs 1 and 2", {1, 2}, false, "Buy Trio in Free play"},
                          Case{"songs 1 and 3", {1, 3}, false, "Buy Duo in Free play"},
                          Case{"songs 2 and 3", {2, 3}, false, "Buy Solo in Free play"},
                          Case{"songs 1, 2 and 3", {1, 2, 3}, true, nullptr}}) {
        SCOPED_TRACE(c.name);
        // The record is set before the screen is shown, so that the chapters are filled from this
        // case's purchases.
        Unlock(c.unlocked);
        StoryModeScreen& s = OpenStory();
        EXPECT_TRUE(StartShown(s)) << "expected chapter 0 open whatever is bought";
        s.ButtonRightSong();
        ASSERT_EQ(s.selectedSong, 1);
        EXPECT_EQ(StartShown(s), c.open) << "expected chapter 1 " << (c.open ? "open" : "closed");
        // A false StartShown could also mean that neither button shows, so the lock is checked
        // separately.
        EXPECT_EQ(LockShown(s), !c.open);
        if (c.hint) {
            EXPECT_EQ(s.txtLockHint->text, c.hint);
        }
    }
}

TEST(StoryModeScreenTest, AChapterWhoseSongsTheCatalogueLacksShowsLockedAndDoesNotStart) {
    // Chapter 2 would need songs 4 to 6; the catalogue has songs 0 to 3.
    PlayFixture f({}, {lf::Json{{"name", "Encore"}, {"avatar", {0, 0}}, {"lsSong", {"Solo", "Duo"}}}});
    // Seven entries cover indexes 0 to 6, so a missing purchase cannot be what keeps the chapter
    // locked.
    Record().ListUnlockSong.assign(7, true);  // a record that even says songs 4 to 6 are bought
    StoryModeScreen& s = OpenStory();
    s.ButtonLeftSong();  // from chapter 0 to the last
    ASSERT_EQ(s.selectedSong, 2);
    EXPECT_EQ(s.txtStoryName->text, "Encore");
    EXPECT_TRUE(LockShown(s)) << "expected the chapter shown locked";
    // The handler is called though its button is hidden, so the refusal has to come from the
    // handler itself.
    s.ButtonStart();
    // Gives a run started by mistake the time to show up before the checks.
    f.Frames(2);
    EXPECT_EQ(PlayFixture::TopScreen(), "StoryModeScreen") << "expected no run started";
    EXPECT_FALSE(Context::Current().isPlaying);
}

TEST(StoryModeScreenTest, SelectorsWrapBothWaysAndTheDifficultyStaysAcrossChapters) {
    PlayFixture f;
    // The two scores differ in chapter and in difficulty, so a value read from the wrong place
    // would show: 4321 belongs to chapter 1 at HARD, 77 to chapter 0 at EASY.
    GameData::SetScoreAt(Record().StoryScores(Difficult::HARD), 1, 4321);
    GameData::SetScoreAt(Record().StoryScores(Difficult::EASY), 0, 77);
    StoryModeScreen& s = OpenStory();
    EXPECT_EQ(s.txtDiff->text, "EASY");
    EXPECT_EQ(s.txtScore->text, "77");
    s.ButtonLeftDiff();
    EXPECT_EQ(s.txtDiff->text, "HARD") << "expected left from EASY to give HARD";
    EXPECT_EQ(s.txtScore->text, "0") << "expected 0 for a chapter never won at HARD";
    // The fixture has two chapters, so a step left from 0 lands on 1.
    s.ButtonLeftSong();
    EXPECT_EQ(s.selectedSong, 1) << "expected left from chapter 0 to give the last chapter";
    EXPECT_EQ(s.txtDiff->text, "HARD") << "expected the difficulty kept across chapters";
    EXPECT_EQ(s.txtScore->text, "4321");
    s.ButtonRightSong();
    EXPECT_EQ(s.selectedSong, 0) << "expected right from the last chapter to give chapter 0";
    s.ButtonRightDiff();
    EXPECT_EQ(s.txtDiff->text, "EASY") << "expected right from HARD to give EASY";
    s.ButtonRightDiff();
    EXPECT_EQ(s.txtDiff->text, "NORMAL");

    // Every appearance starts again at chapter 0, EASY.
    s.ButtonRightSong();
    // The screen was left at chapter 1 and NORMAL, both away from the defaults, so the checks
    // would notice a selection that was kept.
    StoryModeScreen& again = OpenStory();
    EXPECT_EQ(again.selectedSong, 0);
    EXPECT_EQ(again.txtDiff->text, "EASY");
}

TEST(StoryModeScreenTest, AChapterShowsItsNameSongsOnePerLineAndItsFirstSingersPicture) {
    PlayFixture f;
    Unlock({1, 2, 3});
    StoryModeScreen& s = OpenStory();
    EXPECT_EQ(s.txtStoryName->text, "Warm Up");
    EXPECT_EQ(s.txtSong->text, "Tutorial") << "expected a one-song chapter without a line feed";
    ASSERT_FALSE(s.artStory.empty());
    EXPECT_EQ(s.imgStory->sprite, s.artStory[0]);
    EXPECT_TRUE(s.imgStory->Object().ActiveSelf());
    s.ButtonRightSong();
    EXPECT_EQ(s.txtSong->text, "Solo\nDuo\nTrio");
    // This chapter's first singer (number 4) has no picture: none is shown, nothing fails.
    EXPECT_FALSE(s.imgStory->Object().ActiveSelf()) << "expected no picture for a singer without one";
}

TEST(StoryModeScreenTest, StartPlaysTheChapterAndChecksTheLockAgainFirst) {
    PlayFixture f;
    Unlock({1, 2, 3});
    StoryModeScreen& s = OpenStory();
    s.ButtonRightSong();
    s.ButtonRightDiff();
    ASSERT_TRUE(StartShown(s));
    // The start button is still up from when the chapter was open, so only a fresh look at the
    // record can refuse the start.
    Record().SetUnlocked(2, false);  // the record changes under the filled screen
    s.ButtonStart();
    EXPECT_EQ(PlayFixture::TopScreen(), "StoryModeScreen") << "expected a chapter no longer open not to start";

    Record().SetUnlocked(2, true);
    // Counted after the refused start, so that just the two taps below can add to it.
    const size_t events = lf::test::LoggedEvents().size();
    s.ButtonStart();
    // A second start accepted here would log another event, which the count below would catch even
    // with the right screen on top.
    s.ButtonStart();  // a double tap starts one run
    EXPECT_EQ(PlayFixture::TopScreen(), "PlayScreen");
    const Context& c = Context::Current();
    EXPECT_FALSE(c.isFreePlay);
    EXPECT_EQ(c.selectedSong, 1);
    // One step right from EASY, made before the record was changed: the refused start must not
    // have lost the selection.
    EXPECT_EQ(c.selectedDiff, Difficult::NORMAL);
    ASSERT_EQ(lf::test::LoggedEvents().size(), events + 1) << "expected one start";
    EXPECT_EQ(lf::test::LoggedEvents().back(), "Play Story Trio difficult NORMAL");
}

}  // namespace
