// Tests of the Free play screen on the shipped scenes with a catalogue of its own (songs Alpha,
// Beta, Gamma and Delta at 0, 50, 150 and 250 gold, priced as the game prices its songs): buying
// at and just below the price, the other rows after a purchase, each row's difficulty and best
// score, the try, and taps that come when the row no longer allows them. Buttons are pressed
// through the UI, as a finger would.
#include "game/screens/free_play_screen.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/driver_hooks.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/audio/audio_assistant.h"
#include "game/core/context.h"
#include "game/core/database.h"
#include "game/core/game_manager.h"
#include "game/ui/gui_manager.h"
#include "game/ui/panel_inspector.h"
#include "tests/game/game_fixture.h"

namespace {

// kNames and kAvatars are both indexed from 0 to kSongs - 1, so a song added here needs an entry
// in each.
constexpr int kSongs = 4;
const std::vector<std::string> kNames = {"Alpha", "Beta", "Gamma", "Delta"};
// Each entry is an index into the game manager's characterImg. Beta and Gamma share portrait 1, so
// a row that used its own number as the index would be caught at row 2.
const std::vector<int> kAvatars = {0, 1, 1, 2};

// The shipped scenes with the four songs: song k costs 50 + 100 (k - 1), song 0 nothing.
bool WriteFourSongs(const std::filesystem::path& dir) {
    lf::Json catalogue = lf::test::SmallCatalogueFile(kNames);
    for (int i = 0; i < kSongs; ++i) {
        // Song 0 needs its own case because the formula would give it 50 - 100 = -50. The others
        // come to 50, 150 and 250.
        catalogue["songAudio"][i]["cost"] = i == 0 ? 0 : 50 + 100 * (i - 1);
        catalogue["songAudio"][i]["avatar"] = kAvatars[static_cast<size_t>(i)];
    }
    lf::test::WriteAssets(dir, catalogue, lf::test::SmallCharts(kNames));
    // The result carries no information: it is there so that the call can initialise a fixture
    // member, which places it between two other members.
    return true;
}

// Tests set the player's record first, then open the screen, act on its buttons through Press or
// Tap, and read the rows back. GoogleTest builds a new fixture for each test, so every test has
// its own assets directory and game.
class FreePlayScreenTest : public ::testing::Test {
protected:
    lf::test::TempDir assets;
    // Members are initialised in the order they are declared, so the files are written after the
    // directory exists and before the game is built on it. Moving this below `game` would build
    // the game on an empty directory.
    bool written = WriteFourSongs(assets.Path());
    lf::test::HeadlessGame game{{.assetsDir = assets.Path()}};

    void SetUp() override {
        std::string error;
        // Either failure here, the exception or the failed assertion, makes GoogleTest skip the
        // test body, so tests can rely on start-up having ended.
        if (!lf::test::LoadStartupScene(game, error)) throw std::runtime_error(error);
        ASSERT_TRUE(lf::test::RunStartup(game)) << "expected start-up to end";
    }

    GameData& Data() { return GameManager::Instance()->Data; }

    // A record with `gold` and the songs of `unlocked` open.
    void Record(int32_t gold, std::vector<bool> unlocked) {
        // This sets the record in memory. Tests call it before Open(), so that the rows are filled
        // from these values.
        Data().Gold = gold;
        Data().ListUnlockSong = std::move(unlocked);
    }

    FreePlayScreen& Open() {
        FreePlayScreen::Show();
        game.RunFor(0.3);  // the fade-in
        auto* screen = dynamic_cast<FreePlayScreen*>(GUIManager::Instance()->GetPanel(UI_PANEL::FreePlayScreen));
        // GoogleTest's ASSERT macros work only in functions returning void, so a helper that
        // returns a reference has to throw to stop the test.
        if (!screen) throw std::runtime_error("the Free play screen did not show");
        return *screen;
    }
    FreePlayScreen& Screen() {
        // The pointer isn't checked, so the screen must have been opened before. It is still found
        // after it has closed, which the last checks on closed handlers use.
        return *dynamic_cast<FreePlayScreen*>(GUIManager::Instance()->GetPanel(UI_PANEL::FreePlayScreen));
    }
    // A row number out of range throws from at(), which fails the test instead of reading past the
    // list.
    FreePlayItem& Row(int i) { return *Screen().lsFreeItem.at(static_cast<size_t>(i)); }

    // A finger down and up at the centre of `button`, whatever it is: what it hits, it hits.
    void Tap(const lf::Button& button) {
        // Unlike Press, this doesn't check that the button is shown or interactable, so it can
        // also test that a disabled button ignores a finger.
        lf::UISystem* ui = game.GetWorld().Get<lf::UISystem>();
        const lf::Vec2 at = ui->ScreenPointOf(*button.Object().GetComponent<lf::RectTransform>());
        // Down and up are given a frame each, so the UI handles the touch and its release in
        // separate frames.
        game.Eng().PushEvent({lf::PlatformEvent::Kind::PointerDown, at});
        game.RunFrames(1);
        game.Eng().PushEvent({lf::PlatformEvent::Kind::PointerUp, at});
        game.RunFrames(1);
    }
    // A press of the driver's "Panel/rowN/name": it must be there, shown, interactable, uncovered.
    // A row out of the list's view is first dragged into it, as a finger would.
    void Press(const std::string& path) {
        // A failed assertion in here returns from Press alone; the calling test goes on, and its
        // own checks then run without the press having happened.
        PanelInspector inspector(*GUIManager::Instance());
        lf::ButtonSpot spot;
        std::string error;
        for (int drags = 0;; ++drags) {
            // The button is looked up again after every drag, because the drag moves the row and
            // the old screen point no longer lies on it.
            ASSERT_TRUE(inspector.FindButton(path, spot, error)) << "expected '" << path << "' pressable, got: " << error;
            // This test comes before the limit, so a button that the tenth drag brings into view
            // is still accepted; only an eleventh drag is refused.
            if (!spot.needsScroll) break;
            ASSERT_LT(drags, 10) << "expected '" << path << "' brought into view by dragging the list";
            Drag(spot.dragFrom, spot.dragTo);
        }
        game.Eng().PushEvent({lf::PlatformEvent::Kind::PointerDown, spot.screen});
        game.RunFrames(1);
        game.Eng().PushEvent({lf::PlatformEvent::Kind::PointerUp, spot.screen});
        game.RunFrames(1);
    }
    void Drag(lf::Vec2 from, lf::Vec2 to) {
        game.Eng().PushEvent({lf::PlatformEvent::Kind::PointerDown, from});
        game.RunFrames(1);
        for (int i = 1; i <= 6; ++i) {
            // Six equal steps, one per frame: a drag of 60 units moves by 10 each time, and the
            // last step lands exactly on `to`, where the finger is then lifted.
            game.Eng().PushEvent({lf::PlatformEvent::Kind::PointerMove, from + (to - from) * (static_cast<float>(i) / 6)});
            game.RunFrames(1);
        }
        game.Eng().PushEvent({lf::PlatformEvent::Kind::PointerUp, to});
        game.RunFrames(1);
    }

    // The placeholder lets tests compare the store before and after an action even when nothing
    // has been saved yet.
    std::string StoredRecord() { return lf::test::StoredString(game.DataDir(), Database::kKey).value_or("(none)"); }
    static std::string Diffs(FreePlayScreen& s) {
        std::string out;
        // Each name is followed by a space, the last one too, so the expected strings must also
        // end in a space.
        for (const auto& row : s.lsFreeItem) out += std::string(lf::EnumName(row->diff)) + " ";
        return out;
    }
};

TEST_F(FreePlayScreenTest, OneRowPerSongNamedForTheDriverWithPortraitsFromTheGameManager) {
    Record(0, {true, false, false, false});
    FreePlayScreen& s = Open();
    ASSERT_EQ(s.lsFreeItem.size(), static_cast<size_t>(kSongs));
    for (int i = 0; i < kSongs; ++i) {
        FreePlayItem& row = Row(i);
        EXPECT_EQ(row.Object().Name(), "row" + std::to_string(i));
        EXPECT_EQ(row.orderNum, i);
        EXPECT_EQ(row.txtName->GetText(), kNames[static_cast<size_t>(i)]);
        ASSERT_TRUE(row.imgEnemy->Object().ActiveInHierarchy()) << "expected row " << i << "'s portrait shown";
        // The expected sprite is found in two steps: row 2 has avatar 1, so it must show
        // characterImg[1].
        EXPECT_EQ(row.imgEnemy->sprite, GameManager::Instance()->characterImg.at(static_cast<size_t>(kAvatars[static_cast<size_t>(i)])))
            << "expected row " << i << " to show character " << kAvatars[static_cast<size_t>(i)];
    }
    // Rows do not overlap: each starts a row's height below the one above it.
    for (int i = 1; i < kSongs; ++i) {
        // Positions fall from row to row, so the row above minus this one must be exactly one
        // positive rowSpacing. A smaller difference would mean overlapping rows.
        const float above = Row(i - 1).Object().GetComponent<lf::RectTransform>()->AnchoredPosition().y;
        const float here = Row(i).Object().GetComponent<lf::RectTransform>()->AnchoredPosition().y;
        EXPECT_FLOAT_EQ(above - here, s.rowSpacing) << "row " << i;
    }
    // A second appearance makes no more rows.
    Press("FreePlayScreen/ButtonBack");
    // Rows appended on each Show instead of reused would make eight here.
    Open();
    EXPECT_EQ(Screen().lsFreeItem.size(), static_cast<size_t>(kSongs));
}

TEST_F(FreePlayScreenTest, GoldEqualToThePriceBuysDownToZeroAndOneLessDoesNot) {
    struct Case {
        const char* name;
        int32_t gold;
        const char* state;
        bool buys;
    };
    // Both cases use row 2, Gamma, which costs 150, so they sit on either side of the comparison:
    // 150 >= 150 buys and 149 >= 150 does not.
    const Case cases[] = {{"exactly the price", 150, "UNLOCK", true}, {"one gold short", 149, "OUT OF COIN", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This also undoes the first case's purchase in memory, so the second case starts with
        // Gamma locked again.
        Record(c.gold, {true, false, false, false});
        Open();
        FreePlayItem& row = Row(2);
        EXPECT_EQ(row.txtBuyState->GetText(), c.state);
        EXPECT_EQ(row.btnBuy->IsInteractable(), c.buys);
        const size_t shots = AudioAssistant::ShotsPlayed().size();
        // When the second case runs, the store already holds the first one's purchase. The check
        // is therefore that it stays the same, not that it is empty.
        const std::string before = StoredRecord();
        // Tap is needed here, since Press would fail on the button that is not interactable.
        Tap(*row.btnBuy);
        EXPECT_EQ(Data().Gold, c.buys ? 0 : c.gold) << "expected the gold after the tap";
        EXPECT_EQ(Data().IsUnlocked(2), c.buys);
        EXPECT_EQ(row.groupUnlock->ActiveSelf(), c.buys) << "expected the bought row to show its play controls";
        EXPECT_EQ(AudioAssistant::ShotsPlayed().size(), shots + (c.buys ? 1 : 0)) << "expected a touch sound only for a buy";
        if (c.buys) {
            EXPECT_NE(StoredRecord().find("\"Gold\":0,"), std::string::npos) << "expected the purchase saved, got " << StoredRecord();
            EXPECT_EQ(Screen().txtGold->GetText(), "0");
        } else {
            EXPECT_EQ(StoredRecord(), before) << "expected nothing saved";
        }
        // Leaving the screen makes the next pass open it anew, so that its rows are built from the
        // gold and locks set at the top of the loop.
        Press("FreePlayScreen/ButtonBack");
    }
}

TEST_F(FreePlayScreenTest, APurchaseRefreshesTheOtherRowsAndKeepsTheirDifficulties) {
    // 400 gold covers Gamma (150) and Delta (250); after buying the first, 250 are left: Delta
    // still "UNLOCK". After Beta's 50 too, it is out of reach.
    Record(400, {true, false, false, false});
    Open();
    // Left from the first difficulty wraps round to the last. It is done before any purchase, so
    // both refreshes that follow could reset it.
    Press("FreePlayScreen/row0/btnDiffLeft");  // EASY -> HARD
    ASSERT_EQ(Row(0).diff, Difficult::HARD);
    Press("FreePlayScreen/row2/btnBuy");
    EXPECT_EQ(Screen().txtGold->GetText(), "250");
    EXPECT_EQ(Row(3).txtBuyState->GetText(), "UNLOCK");
    EXPECT_EQ(Row(1).txtBuyState->GetText(), "UNLOCK");
    // Gamma's choice is made between the two purchases, so only the refresh after Beta's can lose
    // it.
    Press("FreePlayScreen/row2/btnDiffRight");  // the bought row: EASY -> NORMAL
    Press("FreePlayScreen/row1/btnBuy");
    EXPECT_EQ(Screen().txtGold->GetText(), "200");
    // Delta costs 250, exactly the gold that was left after the first purchase; Beta's 50 brings
    // it to 200. The row must react to a purchase made in another row.
    EXPECT_EQ(Row(3).txtBuyState->GetText(), "OUT OF COIN") << "expected the last row out of reach at 200 gold";
    EXPECT_FALSE(Row(3).btnBuy->IsInteractable());
    EXPECT_EQ(Diffs(Screen()), "HARD EASY NORMAL EASY ") << "expected each row's difficulty kept by the refresh";
    EXPECT_EQ(Row(0).txtDiff->GetText(), "HARD");
    EXPECT_EQ(Row(2).txtDiff->GetText(), "NORMAL");
}

TEST_F(FreePlayScreenTest, LeavingAndComingBackPutsEveryRowBackAtEasy) {
    Record(0, {true, true, true, false});
    // Each score differs by row and by difficulty, so a label left over from before shows up: row
    // 0 would read 13 for HARD where 11 for EASY is expected.
    Data().ListScoreFreeEasy = {11, 21, 31, 0};
    Data().ListScoreFreeHard = {13, 23, 33, 0};
    Open();
    Press("FreePlayScreen/row0/btnDiffLeft");
    Press("FreePlayScreen/row1/btnDiffRight");
    Press("FreePlayScreen/row2/btnDiffLeft");
    // Row 3 is locked and was never touched, so it is at EASY from the start; the other three must
    // really have moved, or the check after reopening would prove nothing.
    ASSERT_EQ(Diffs(Screen()), "HARD NORMAL HARD EASY ");
    Press("FreePlayScreen/ButtonBack");
    ASSERT_NE(lf::test::ShownMainScreen(), nullptr) << "expected the back button to show the main screen";
    Open();
    EXPECT_EQ(Diffs(Screen()), "EASY EASY EASY EASY ");
    // The loop covers the three unlocked rows, whose best scores are 11, 21 and 31.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Row(i).txtDiff->GetText(), "EASY") << "row " << i;
        EXPECT_EQ(Row(i).txtScore->GetText(), std::to_string(11 + 10 * i)) << "expected row " << i << "'s EASY best";
    }
}

TEST_F(FreePlayScreenTest, ADifficultyChangeShowsThatRowsBestAtOnceAndLeavesTheOthers) {
    Record(0, {true, true, false, false});
    Data().ListScoreFreeEasy = {100, 7, 0, 0};
    Data().ListScoreFreeNormal = {200, 8, 0, 0};
    Data().ListScoreFreeHard = {300};  // shorter than the catalogue: the rest read as 0
    Open();
    struct Step {
        const char* button;
        const char* diff;
        const char* best0;
    };
    // Right goes EASY, NORMAL, HARD and back to EASY; left then goes from EASY to HARD and on to
    // NORMAL. The five steps thus cross the ends of the range in both directions. Each step starts
    // where the one before it ended, so their order matters.
    const Step steps[] = {{"btnDiffRight", "NORMAL", "200"}, {"btnDiffRight", "HARD", "300"},
                          {"btnDiffRight", "EASY", "100"},   {"btnDiffLeft", "HARD", "300"},
                          {"btnDiffLeft", "NORMAL", "200"}};
    for (const Step& step : steps) {
        Press(std::string("FreePlayScreen/row0/") + step.button);
        EXPECT_EQ(Row(0).txtDiff->GetText(), step.diff) << "after " << step.button;
        EXPECT_EQ(Row(0).txtScore->GetText(), step.best0) << "after " << step.button << " to " << step.diff;
        EXPECT_EQ(Row(1).txtDiff->GetText(), "EASY") << "expected the other row left alone";
        EXPECT_EQ(Row(1).txtScore->GetText(), "7");
    }
    // Left from EASY gives HARD, whose list holds only row 0's score. Row 1 must show 0 instead of
    // reading index 1 of a list of one.
    Press("FreePlayScreen/row1/btnDiffLeft");
    EXPECT_EQ(Row(1).txtScore->GetText(), "0") << "expected 0 past the end of a short list";
}

TEST_F(FreePlayScreenTest, PlayStartsTheSongAtItsRowsDifficulty) {
    Record(0, {true, false, false, false});
    Open();
    // A difficulty other than the default is chosen first; otherwise a start that ignored the
    // row's choice would pass too.
    Press("FreePlayScreen/row0/btnDiffRight");
    Press("FreePlayScreen/row0/btnPlay");
    const Context& context = Context::Current();
    EXPECT_TRUE(context.isFreePlay);
    EXPECT_EQ(context.selectedSong, 0);
    EXPECT_EQ(context.selectedDiff, Difficult::NORMAL);
    // back() on an empty vector is undefined, so an empty log has to stop the test here.
    ASSERT_FALSE(lf::test::LoggedEvents().empty());
    EXPECT_EQ(lf::test::LoggedEvents().back(), "Play Free Alpha difficult NORMAL");
    EXPECT_EQ(GUIManager::Instance()->GetCurrentScreen()->GetID(), UI_PANEL::PlayScreen);
}

TEST_F(FreePlayScreenTest, ATryPlaysTheLockedSongAtEasyAndLeavesItLockedAndTheGoldAlone) {
    // 120 gold is less than Delta's price of 250, so the song can't have been started by way of a
    // purchase, and any charge would show against the 120.
    Record(120, {true, false, false, false});
    Open();
    const size_t shots = AudioAssistant::ShotsPlayed().size();
    Press("FreePlayScreen/row3/btnAds");
    const Context& context = Context::Current();
    EXPECT_TRUE(context.isFreePlay);
    EXPECT_EQ(context.selectedSong, 3);
    EXPECT_EQ(context.selectedDiff, Difficult::EASY);
    EXPECT_EQ(Screen().level, 3);
    EXPECT_FALSE(Data().IsUnlocked(3)) << "expected the tried song still locked";
    EXPECT_EQ(Data().Gold, 120);
    // This must be an ASSERT: the next lines index the two new entries, which exist only if
    // exactly two sounds were added.
    ASSERT_EQ(AudioAssistant::ShotsPlayed().size(), shots + 2);
    EXPECT_EQ(AudioAssistant::ShotsPlayed()[shots], TYPE_SOUND::TOUCH);
    EXPECT_EQ(AudioAssistant::ShotsPlayed()[shots + 1], TYPE_SOUND::CONFIRM);
    EXPECT_EQ(lf::test::LoggedEvents().back(), "Play Free Delta difficult EASY");
    EXPECT_EQ(GUIManager::Instance()->GetCurrentScreen()->GetID(), UI_PANEL::PlayScreen);
}

TEST_F(FreePlayScreenTest, ADoubleTapOnBuyBuysOnce) {
    Record(1000, {true, false, false, false});
    Open();
    FreePlayItem& row = Row(1);
    // Two clicks handled in one frame, then a second finger on the same spot.
    row.btnBuy->onClick.Invoke();
    row.btnBuy->onClick.Invoke();
    EXPECT_EQ(Data().Gold, 950);
    // By now the bought row shows its play controls, so a late finger on the old spot must neither
    // buy again nor start the song.
    Tap(*row.btnBuy);
    EXPECT_EQ(Data().Gold, 950) << "expected one purchase of 50";
    EXPECT_TRUE(Data().IsUnlocked(1));
    EXPECT_NE(Context::Current().isFreePlay, true) << "expected the second tap to start nothing";
    EXPECT_EQ(GUIManager::Instance()->GetCurrentScreen()->GetID(), UI_PANEL::FreePlayScreen);
}

TEST_F(FreePlayScreenTest, AHandlerOnARowThatNoLongerAllowsItDoesNothing) {
    struct Case {
        const char* name;
        void (*act)(FreePlayScreen&);
    };
    // The handlers are called directly, because the buttons would not offer these actions. The
    // indexes cover both edges, -1 and kSongs, and one far outside. The lambdas capture nothing,
    // so they convert to the plain function pointer in Case.
    const Case cases[] = {
        {"buy of a song already bought", [](FreePlayScreen& s) { s.OnClickBuy(0); }},
        {"buy the gold no longer covers", [](FreePlayScreen& s) { s.OnClickBuy(3); }},
        {"play of a locked song", [](FreePlayScreen& s) { s.OnClickPlay(2); }},
        {"try of a song already bought", [](FreePlayScreen& s) { s.OnClickAds(0); }},
        {"buy past the catalogue", [](FreePlayScreen& s) { s.OnClickBuy(kSongs); }},
        {"play before the first song", [](FreePlayScreen& s) { s.OnClickPlay(-1); }},
        {"try past the catalogue", [](FreePlayScreen& s) { s.OnClickAds(99); }},
    };
    // 200 gold is enough for Beta and Gamma but not for Delta at 250. Only song 0 is open, which
    // makes it the bought song in the cases above.
    Record(200, {true, false, false, false});
    FreePlayScreen& screen = Open();
    // Taken once, before the loop: no case may change anything, so all of them share one screen
    // and one expected state, and a change made by an earlier case would still be noticed.
    const std::string stored = StoredRecord();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t shots = AudioAssistant::ShotsPlayed().size();
        c.act(screen);
        // One frame is run so that an effect put off to the next frame would also be seen.
        game.RunFrames(1);
        EXPECT_EQ(Data().Gold, 200);
        EXPECT_EQ(Data().ListUnlockSong, (std::vector<bool>{true, false, false, false}));
        EXPECT_EQ(AudioAssistant::ShotsPlayed().size(), shots) << "expected no sound";
        EXPECT_FALSE(Context::Current().isFreePlay) << "expected no run started";
        EXPECT_EQ(GUIManager::Instance()->GetCurrentScreen()->GetID(), UI_PANEL::FreePlayScreen);
        EXPECT_EQ(StoredRecord(), stored) << "expected nothing saved";
    }
    // Once the screen has closed, its handlers are done too.
    Press("FreePlayScreen/ButtonBack");
    // Song 0 is open and Beta's 50 is within the 200 gold, so both calls would succeed on an open
    // screen. Only its being closed can stop them.
    screen.OnClickPlay(0);
    screen.OnClickBuy(1);
    // On an open screen this would move the row from EASY to NORMAL.
    Row(0).OnClickRight();
    EXPECT_FALSE(Context::Current().isFreePlay);
    EXPECT_EQ(Data().Gold, 200);
    EXPECT_EQ(Row(0).diff, Difficult::EASY);
}

// A catalogue longer than the screen: its rows scroll, and a row below the view is reached by
// dragging the list. Songs whose opponent has no portrait show none rather than a blank block.
TEST(FreePlayLongListTest, RowsBelowTheViewAreReachedByScrollingTheList) {
    const std::vector<std::string> songs = {"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7"};  // song i costs 100 i
    lf::test::TempDir assets;
    lf::test::WriteAssets(assets.Path(), lf::test::SmallCatalogueFile(songs), lf::test::SmallCharts(songs));
    lf::test::HeadlessGame game({.assetsDir = assets.Path()});
    std::string error;
    ASSERT_TRUE(lf::test::LoadStartupScene(game, error)) << error;
    ASSERT_TRUE(lf::test::RunStartup(game)) << "expected start-up to end";
    GameData& data = GameManager::Instance()->Data;
    // This covers any one of the songs, so the gold can't be why the last row's button refuses a
    // press.
    data.Gold = 10000;
    FreePlayScreen::Show();
    game.RunFor(0.3);
    auto* screen = dynamic_cast<FreePlayScreen*>(GUIManager::Instance()->GetPanel(UI_PANEL::FreePlayScreen));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->lsFreeItem.size(), songs.size());
    // The scrolled content has to be as tall as all eight rows together, or the last ones could
    // not be dragged into view.
    EXPECT_FLOAT_EQ(screen->content->Size().y, screen->rowSpacing * 8) << "expected the list as tall as its rows";
    EXPECT_TRUE(screen->lsFreeItem[2]->imgEnemy->Object().ActiveSelf());
    // Rows 2 and 3 stand on either side of the last character that has a portrait.
    EXPECT_FALSE(screen->lsFreeItem[3]->imgEnemy->Object().ActiveSelf()) << "expected no portrait for character 3";

    PanelInspector inspector(*GUIManager::Instance());
    lf::ButtonSpot spot;
    ASSERT_TRUE(inspector.FindButton("FreePlayScreen/row7/btnBuy", spot, error)) << error;
    // Without this the loop below might not run at all, and the test would pass without scrolling
    // anything.
    ASSERT_TRUE(spot.needsScroll) << "expected the last row below the visible part of the list";
    for (int drags = 0; spot.needsScroll; ++drags) {
        // At most ten drags are made, so a list that doesn't move fails the test instead of
        // looping for ever.
        ASSERT_LT(drags, 10) << "expected the list dragged far enough to show its last row";
        game.Eng().PushEvent({lf::PlatformEvent::Kind::PointerDown, spot.dragFrom});
        game.RunFrames(1);
        for (int i = 1; i <= 6; ++i) {
            game.Eng().PushEvent({lf::PlatformEvent::Kind::PointerMove, spot.dragFrom + (spot.dragTo - spot.dragFrom) * (i / 6.0f)});
            game.RunFrames(1);
        }
        game.Eng().PushEvent({lf::PlatformEvent::Kind::PointerUp, spot.dragTo});
        game.RunFrames(1);
        // The row has moved with the list, so both the press point and the need for more scrolling
        // have to be worked out again.
        ASSERT_TRUE(inspector.FindButton("FreePlayScreen/row7/btnBuy", spot, error)) << error;
    }
    // Each drag also puts a finger down and lifts it over the list, so it must not count as a
    // click on a row's buy button.
    EXPECT_EQ(data.Gold, 10000) << "expected the drags to buy nothing";
    game.Eng().PushEvent({lf::PlatformEvent::Kind::PointerDown, spot.screen});
    game.RunFrames(1);
    game.Eng().PushEvent({lf::PlatformEvent::Kind::PointerUp, spot.screen});
    game.RunFrames(1);
    // Song 7 costs 100 * 7 = 700, and 10000 - 700 = 9300. Another amount would mean that the tap
    // had landed on a different row.
    EXPECT_EQ(data.Gold, 9300);
    EXPECT_TRUE(data.IsUnlocked(7));
}

}  // namespace
