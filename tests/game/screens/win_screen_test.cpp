// Tests of the win screen: the best score and the list it goes to, the reward table, the close
// button's wait and the five-fold reward that cancels it, the reward counted down as a gain, the
// gold credited (held at the top of its range) and shown on the main screen afterwards.
#include "game/screens/win_screen.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/core/context.h"
#include "game/core/database.h"
#include "game/core/game_manager.h"
#include "game/core/run_results.h"
#include "game/screens/main_screen.h"
#include "game/ui/gui_manager.h"
#include "tests/game/game_fixture.h"
#include "tests/game/gameplay/play_fixture.h"

namespace {

using lf::test::PlayFixture;

// Hands out the live record by reference, so what a test writes here is what the win screen then
// reads, and the credits of the screen show up here at once.
GameData& Record() { return GameManager::Instance()->Data; }

// Puts the mode, index and difficulty into the context before calling Show, because Show takes
// only the score. The context's isTry is left as it stands, so a test of a try sets it before this
// call. The reference is to the screen on top at that moment; fetch a new one for each win shown.
WinScreen& ShowWin(bool freePlay, int index, Difficult diff, int32_t score) {
    Context& c = Context::Current();
    c.isFreePlay = freePlay;
    c.selectedSong = index;
    c.selectedDiff = diff;
    WinScreen::Show(score);
    auto* win = dynamic_cast<WinScreen*>(GUIManager::Instance()->GetCurrentScreen());
    // A throw, because the fatal ASSERT macros return without a value and cannot be used in a
    // function that returns a reference. GoogleTest reports the exception as a failure of the
    // calling test.
    if (!win) throw std::runtime_error("the win screen did not show");
    return *win;
}

// No button is pressed here, so the rows read the offered reward only and the record's gold plays
// no part.
TEST(WinScreenTest, TheRewardIsTheBaseOfIndexAndDifficultyPlusAGoldPieceFor600Points) {
    PlayFixture f;
    struct Case {
        int index;
        Difficult diff;
        int32_t score;
        int64_t gold;
    };
    // The bases in these rows fit 50 * (2 * index + 1) * step, with step 1, 2 or 3 for EASY,
    // NORMAL and HARD: index 3 at HARD gives 50 * 7 * 3 = 1050, and 1200 points add 2 for 1052.
    // Points are divided whole, which the pairs 599/600 and 1199/1200 pin: 599 adds nothing, 600
    // adds one.
    for (const Case& c : {Case{0, Difficult::EASY, 0, 50}, Case{0, Difficult::EASY, 599, 50}, Case{0, Difficult::EASY, 600, 51},
                          Case{0, Difficult::EASY, 1199, 51}, Case{0, Difficult::NORMAL, 0, 100}, Case{0, Difficult::HARD, 0, 150},
                          Case{1, Difficult::EASY, 0, 150}, Case{1, Difficult::NORMAL, 6000, 310}, Case{2, Difficult::HARD, 0, 750},
                          Case{3, Difficult::HARD, 1200, 1052}}) {
        for (bool freePlay : {true, false}) {
            // Indexes 2 and 3 are therefore checked in free play alone.
            if (!freePlay && c.index > 1) continue;  // two chapters
            SCOPED_TRACE(std::string(freePlay ? "free " : "story ") + std::to_string(c.index) + " " +
                         std::string(lf::EnumName(c.diff)) + " score " + std::to_string(c.score));
            WinScreen& win = ShowWin(freePlay, c.index, c.diff, c.score);
            EXPECT_EQ(win.gold, c.gold);
            EXPECT_EQ(win.txtGold->text, "+" + std::to_string(c.gold));
            EXPECT_EQ(win.txtScore->text, std::to_string(c.score));
        }
    }
}

TEST(WinScreenTest, TheBestScoreGoesToTheListOfTheModeAndDifficultyAtItsIndexAndIsSaved) {
    PlayFixture f;
    // Seeds a best of 8000 so that the next two wins fall on either side of it: 5000 must leave it
    // alone and 9000 must replace it.
    GameData::SetScoreAt(Record().FreeScores(Difficult::HARD), 1, 8000);
    ShowWin(true, 1, Difficult::HARD, 5000);
    EXPECT_EQ(GameData::ScoreAt(Record().FreeScores(Difficult::HARD), 1), 8000) << "expected a lower score to keep the best";
    ShowWin(true, 1, Difficult::HARD, 9000);
    EXPECT_EQ(GameData::ScoreAt(Record().FreeScores(Difficult::HARD), 1), 9000);

    // The same index 1 as the free wins above, so only the mode and the difficulty can decide
    // which list takes the 12000.
    ShowWin(false, 1, Difficult::NORMAL, 12000);
    EXPECT_EQ(GameData::ScoreAt(Record().StoryScores(Difficult::NORMAL), 1), 12000) << "expected story under the chapter index";
    EXPECT_EQ(GameData::ScoreAt(Record().FreeScores(Difficult::NORMAL), 1), 0) << "expected the free list untouched";
    EXPECT_EQ(GameData::ScoreAt(Record().StoryScores(Difficult::HARD), 1), 0) << "expected the other difficulty untouched";

    // Reads the stored text instead of the record in memory, which proves that the win itself
    // saved and that no later step is needed. The assertion comes first because the optional is
    // dereferenced on the next line.
    const std::optional<std::string> stored = lf::test::StoredString(f.Game().DataDir(), Database::kKey);
    ASSERT_TRUE(stored.has_value());
    lf::Json saved = lf::Json::parse(*stored);
    EXPECT_EQ(saved["ListScoreStoryNormal"][1], 12000) << "expected the best score saved, got " << *stored;
    EXPECT_EQ(saved["ListScoreFreeHard"][1], 9000);
    EXPECT_EQ(saved["Gold"], 0) << "expected no gold before a button is pressed";
}

TEST(WinScreenTest, CloseReactsAfterThreeSecondsAndCreditsThePlainRewardOnceThenTheMenuShowsIt) {
    PlayFixture f;
    Record().Gold = 40;
    // The reward is 50 * 3 * 2 = 300 with no points added, so the 40 gold already held must end as
    // 340.
    WinScreen& win = ShowWin(true, 1, Difficult::NORMAL, 0);  // 300
    EXPECT_EQ(win.txtGoldTotal->text, "40");
    // At 60 frames a second, 179 frames are just short of the 3 s wait (180 frames). The two
    // frames that follow step to 181, past the limit, so the test does not depend on which side of
    // it frame 180 itself falls.
    f.Frames(179);
    EXPECT_FALSE(win.btnClose->interactable) << "expected the close button waiting under 3 s";
    EXPECT_TRUE(win.btnAds->interactable);
    f.Frames(2);
    EXPECT_TRUE(win.btnClose->interactable) << "expected the close button usable after 3 s";
    win.ButtonMainMenu();
    win.ButtonMainMenu();  // a double tap credits once
    // The record holds the full credit straight after the press, while the labels only catch up
    // over the next frames.
    EXPECT_EQ(Record().Gold, 340);
    EXPECT_FALSE(win.btnClose->interactable);
    EXPECT_FALSE(win.btnAds->interactable);
    // Just over one second: the count must be finished by then, but the menu is still a second
    // away. The 60 frames further down bring the total since the press to 121, just past 2 s.
    f.Frames(61);
    EXPECT_EQ(win.txtGoldTotal->text, "340") << "expected the total counted up to the credited gold";
    EXPECT_EQ(win.txtGold->text, "+0") << "expected the reward counted down to nothing left, as a gain";
    EXPECT_EQ(PlayFixture::TopScreen(), "WinScreen") << "expected the menu only 2 s after the press";
    f.Frames(60);
    MainScreen* main = lf::test::ShownMainScreen();
    ASSERT_NE(main, nullptr) << "expected the main screen 2 s after the press, got " << PlayFixture::TopScreen();
    EXPECT_EQ(main->txtGold->text, "340");
}

TEST(WinScreenTest, ATryOfASongNotBoughtRecordsNoScoreAndPaysNoGold) {
    PlayFixture f;
    Record().Gold = 40;
    // Kept as an optional, so the comparison below also holds when nothing was stored to begin
    // with. The 40 gold set above is in memory only and takes no part in it.
    const std::optional<std::string> before = lf::test::StoredString(f.Game().DataDir(), Database::kKey);
    // Both buttons have a path that credits gold, so each must be shown to pay nothing after a
    // try.
    for (const bool fiveFold : {false, true}) {
        SCOPED_TRACE(fiveFold ? "the five-fold reward" : "the plain reward");
        Context::Current().isTry = true;
        WinScreen& win = ShowWin(true, 1, Difficult::HARD, 9000);
        EXPECT_EQ(win.gold, 0);
        EXPECT_EQ(win.txtGold->text, "+0");
        // Waits out the 3 s of the close button, so that the plain reward is pressed when a player
        // could press it.
        f.Frames(181);
        if (fiveFold) win.ButtonAds();
        else win.ButtonMainMenu();
        EXPECT_EQ(Record().Gold, 40);
        EXPECT_EQ(GameData::ScoreAt(Record().FreeScores(Difficult::HARD), 1), 0) << "expected no best score";
        EXPECT_EQ(lf::test::StoredString(f.Game().DataDir(), Database::kKey), before) << "expected nothing saved";
        // More than the 2 s (120 frames) from a press to the menu, so the change of screen is over
        // before the next pass shows another win.
        f.Frames(130);
    }
}

TEST(WinScreenTest, ItShowsTheRunsCountsAndKeepsTheBestResultsBySongOrChapterNameWithNewBestOnlyForABetterScore) {
    PlayFixture f;
    // Starts a real play screen, since the win screen takes its counts from there. The lambda
    // below then overwrites those counts, so no notes have to be played.
    f.StartFree(1, Difficult::NORMAL);
    // The play screen's count of the run, as a run of 12 notes left it.
    auto counted = [&](int32_t perfect, int32_t good, int32_t longest) {
        PlayScreen& play = f.Screen();
        play.perfect = perfect;
        play.good = good;
        // Missed notes are what remains of the 12: 9 perfect and 1 good leave 2.
        play.maxMove = 12;
        play.longestStreak = longest;
    };
    // Joins the labels in the order perfect, good, missed, streak, accuracy, grade, so one string
    // comparison covers them all, the new-best mark included.
    auto texts = [](WinScreen& win) {
        return win.txtPerfect->text + " " + win.txtGood->text + " " + win.txtMissed->text + " " + win.txtStreak->text + " " +
               win.txtAccuracy->text + " " + win.txtGrade->text + (win.objNewBest->ActiveSelf() ? " NEW BEST" : "");
    };
    struct Case {
        const char* what;
        bool freePlay;
        int32_t perfect, good, longest, score;
        const char* shown;
        const char* keptGrade;  // Free play song 1 ("Solo") or chapter 1 ("Trio") at NORMAL
    };
    // The rows build on each other and must keep their order. A good note counts half: 9 perfect
    // and 1 good are 9.5 / 12 = 0.7916, shown as 79.1%, so the decimals are cut and not rounded.
    // The new-best mark follows the score, while the kept grade follows the result: the second row
    // has an equal score and a C, and the B stays. The last row is a new best with only 100 points
    // because the story list is still empty at that index.
    for (const Case& c : {
             Case{"a first win", true, 9, 1, 5, 2500, "9 1 2 5 79.1% B NEW BEST", "B"},
             Case{"an equal score is no new best; a worse run keeps the better result", true, 6, 0, 6, 2500,
                  "6 0 6 6 50.0% C", "B"},
             Case{"a better run", true, 12, 0, 12, 6000, "12 0 0 12 100.0% S NEW BEST", "S"},
             Case{"the chapter of the same name is apart from the song", false, 10, 2, 7, 100, "10 2 0 7 91.6% A NEW BEST", "A"},
         }) {
        SCOPED_TRACE(c.what);
        counted(c.perfect, c.good, c.longest);
        WinScreen& win = ShowWin(c.freePlay, 1, Difficult::NORMAL, c.score);
        EXPECT_EQ(texts(win), c.shown);
        // Results are looked up by name and not by index, so the song and the chapter at index 1
        // need their own names here.
        const RunResults::Best best =
            RunResults::BestOf(c.freePlay ? RunResults::Kind::Free : RunResults::Kind::Story, c.freePlay ? "Solo" : "Trio", Difficult::NORMAL);
        EXPECT_TRUE(best.any);
        EXPECT_EQ(lf::EnumName(best.grade), std::string_view(c.keptGrade));
    }
    EXPECT_EQ(RunResults::BestOf(RunResults::Kind::Story, "Trio", Difficult::NORMAL).grade, Grade::A)
        << "expected the song's S not to reach the chapter";
    const std::optional<std::string> stored = lf::test::StoredString(f.Game().DataDir(), RunResults::kKey);
    // Compares the whole stored text, so a stray entry fails too. The accuracy is kept as the full
    // fraction, 11 / 12 for 10 perfect and 2 good, not as the cut percentage on the label. The
    // fallback text makes a missing entry fail with a readable message.
    EXPECT_EQ(stored.value_or("(none)"),
              R"({"free":{"Solo":{"NORMAL":{"accuracy":1.0,"grade":"S"}}},"story":{"Trio":{"NORMAL":{"accuracy":0.9166666666666666,"grade":"A"}}}})")
        << "expected the results saved with the record";

    // Song 2 has no score and no result yet, so without the try this perfect run would be a new
    // best and would be kept under "Duo".
    Context::Current().isTry = true;
    counted(12, 0, 12);
    WinScreen& tried = ShowWin(true, 2, Difficult::NORMAL, 9000);
    EXPECT_EQ(texts(tried), "12 0 0 12 100.0% S") << "expected a try shown but never a new best";
    EXPECT_FALSE(RunResults::BestOf(RunResults::Kind::Free, "Duo", Difficult::NORMAL).any) << "expected a try to keep nothing";
}

TEST(WinScreenTest, TheFiveFoldRewardStopsTheCloseWaitAndGoldIsHeldAtTheTopOfItsRange) {
    PlayFixture f;
    const int32_t top = std::numeric_limits<int32_t>::max();
    // Leaves room for 100 more, so both the plain 50 would fit and the five-fold 250 would pass
    // the top. A sum made in 32 bits would overflow here.
    Record().Gold = top - 100;
    WinScreen& win = ShowWin(false, 0, Difficult::EASY, 0);  // 50, five-fold 250
    // Two seconds in, the close button is still waiting, so the press below has a running wait to
    // cancel.
    f.Frames(120);
    win.ButtonAds();
    EXPECT_EQ(win.gold, 250);
    EXPECT_EQ(win.txtGold->text, "+250") << "expected the count to start from the five-fold reward";
    EXPECT_EQ(Record().Gold, top) << "expected gold held at the top of its range";
    // The reward keeps its "+" on every frame of its count down.
    for (int frame = 1; frame <= 40; ++frame) {
        // Steps a single frame at a time so that each value in between is looked at, not just the
        // first and the last.
        f.Frames(1);
        const std::string& shown = win.txtGold->text;
        // Wants a plus followed by at least one digit and nothing else, so "+", "250" and "+-3"
        // all fail.
        EXPECT_TRUE(shown.size() > 1 && shown[0] == '+' && shown.find_first_not_of("0123456789", 1) == std::string::npos)
            << "frame " << frame << " of the count: expected \"+\" and a number, got \"" << shown << "\"";
    }
    // 120 + 40 + 40 = 200 frames since the screen appeared, past the 180 of the wait, but only 80
    // since the press, short of the 120 before the menu. The 45 frames further down make it 125.
    f.Frames(40);  // past 3 s from the appearance, still before the menu
    ASSERT_EQ(PlayFixture::TopScreen(), "WinScreen");
    EXPECT_FALSE(win.btnClose->interactable) << "expected the stopped wait never to free the close button";
    EXPECT_EQ(win.txtGoldTotal->text, std::to_string(top)) << "expected the count to end on the exact total";
    f.Frames(45);
    MainScreen* main = lf::test::ShownMainScreen();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->txtGold->text, std::to_string(top));
}

TEST(WinScreenTest, AppearingClosesThePauseMenuAndLogsTheWinOfTheMode) {
    PlayFixture f;
    f.StartFree(2, Difficult::HARD);
    f.RunCountDown();
    f.Screen().ButtonPause();
    ASSERT_TRUE(PlayFixture::PauseShown());
    // Calls Show directly, so the mode, song and difficulty in the logged event come from
    // StartFree above. ShowWin would have written them into the context itself.
    WinScreen::Show(1000);
    EXPECT_FALSE(PlayFixture::PauseShown()) << "expected the pause menu closed under the win";
    EXPECT_EQ(lf::test::LoggedEvents().back(), "Win Free Duo difficult HARD");
    // The second win goes through ShowWin to switch the context to story, where index 1 is logged
    // under the chapter's name.
    ShowWin(false, 1, Difficult::EASY, 0);
    EXPECT_EQ(lf::test::LoggedEvents().back(), "Win Story Trio difficult EASY");
}

}  // namespace
