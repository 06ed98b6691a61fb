// Tests of the start-up check of the song catalogue: the shipped catalogue passes, each
// broken expectation is refused with a message naming the song or chapter, what the game
// allows is not refused, and the game stops with a failure status, saving nothing, when its
// catalogue is refused.
#include "game/core/catalogue_check.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log/log.h"
#include "game/core/game_manager.h"
#include "game/screens/main_screen.h"
#include "tests/game/game_fixture.h"

namespace {

// Starts each message on a new line of its own, so a list of several reads as a block under the
// failure text. An empty list gives " (none)", so the failure text never ends in nothing.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "\n  " + l;
    return out.empty() ? " (none)" : out;
}

// Returns a reference into c.songData, so an edit through it changes the catalogue itself; adding
// a chart afterwards could leave it dangling. A name or difficulty that matches no chart throws,
// which fails the test, where a quiet fallback would leave a case's catalogue unspoiled.
Song& ChartOf(SongsManager& c, const std::string& name, Difficult diff) {
    for (Song& s : c.songData)
        if (s.song == name && s.diff == diff) return s;
    throw std::runtime_error("no chart " + name);
}

TEST(CatalogueCheckTest, TheShippedCatalogueIsSound) {
    // The songs' tracks are sounds the build writes into its generated folder.
    lf::Assets assets(lf::test::SourceAssets(), lf::test::GeneratedArt());
    std::string error;
    // A null result carries its reason in error, which the assertion prints before the catalogue
    // is read through the pointer.
    const SongsManager* shipped = assets.Load<SongsManager>("catalogue/catalogue.json", error);
    ASSERT_NE(shipped, nullptr) << error;
    EXPECT_FALSE(shipped->songAudio.empty());
    auto problems = CatalogueCheck::Problems(*shipped);
    EXPECT_TRUE(problems.empty()) << "expected no problem in the shipped catalogue, got:" << Joined(problems);
    // The table of cases below spoils copies of this small catalogue. It has to pass unspoiled, or
    // a problem of its own would turn up in the cases and hide what each one broke.
    EXPECT_TRUE(CatalogueCheck::Problems(lf::test::SmallCatalogue()).empty())
        << "expected the tests' small catalogue sound, got:" << Joined(CatalogueCheck::Problems(lf::test::SmallCatalogue()));
}

TEST(CatalogueCheckTest, EachBrokenExpectationIsRefusedNamingWhere) {
    // Each refused case must break a single expectation, since the loop rejects messages about
    // another one. That is why the "Ghost" case also adds an avatar entry: the chapter keeps as
    // many entries as songs, and expectation 4 still holds.
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas can capture nothing; each edits the catalogue
        // it is handed in place.
        void (*spoil)(SongsManager& c);
        std::vector<std::string> named;  // parts of a message, the last naming the expectation; empty: accepted
    } cases[] = {
        // 1: charts at every difficulty for every song and every chapter song
        {"a song without its HARD chart",
         [](SongsManager& c) { std::erase_if(c.songData, [](const Song& s) { return s.song == "Gamma" && s.diff == Difficult::HARD; }); },
         {"song 2 'Gamma'", "HARD", "expectation 1"}},
        {"a chapter song with no chart at all", [](SongsManager& c) { c.storyData[1].lsSong.push_back("Ghost"); c.storyData[1].avatar.push_back(2); },
         {"chapter 1 'Night Drive'", "'Ghost'", "EASY", "expectation 1"}},
        // 2
        {"a chart of a song that songAudio lacks",
         [](SongsManager& c) {
             // Works on a copy. Renaming the listed chart itself would also take a difficulty away
             // from its own song and raise expectation 1.
             Song stray = c.songData[0];
             stray.song = "Stray";
             c.songData.push_back(stray);
         },
         {"'Stray'", "expectation 2"}},
        {"a chart name differing in letter case",
         [](SongsManager& c) {
             // Added beside the "Beta" chart, which stays, so the difference in letter case is the
             // one fault: names are compared exactly, and 'beta' is not found among the songs.
             Song lower = ChartOf(c, "Beta", Difficult::NORMAL);
             lower.song = "beta";
             c.songData.push_back(lower);
         },
         {"chart 'beta' at NORMAL", "expectation 2"}},
        // 3
        {"more chapters than songs",
         [](SongsManager& c) {
             // The small catalogue has two chapters and three songs, so two more make 4 against 3,
             // and the message names chapter 3, the first without a song of its own number. The
             // avatar lists have three entries each to satisfy expectation 4. One chapter more, 3
             // against 3, is accepted in the last case.
             c.storyData.push_back({"Encore", {1, 1, 2}, {"Beta"}});
             c.storyData.push_back({"Finale", {2, 2, 2}, {"Gamma"}});
         },
         {"4 chapters but only 3 songs", "chapter 3 'Finale'", "expectation 3"}},
        // 4
        {"fewer avatars than chapter songs",
         [](SongsManager& c) { c.storyData[0].lsSong.push_back("Beta"); },
         {"chapter 0 'Warm Up'", "1 avatar entries for 2 songs", "expectation 4"}},
        {"a later chapter with one avatar",
         [](SongsManager& c) { c.storyData[1] = {"Night Drive", {1}, {"Beta"}}; },
         {"chapter 1 'Night Drive'", "two", "expectation 4"}},
        {"a later chapter changing opponent with two avatars",
         [](SongsManager& c) { c.storyData[1].avatar = {1, 2}; },
         {"chapter 1 'Night Drive'", "three", "expectation 4"}},
        // 5
        {"a negative lane",
         [](SongsManager& c) { ChartOf(c, "Beta", Difficult::NORMAL).notes[1].sectionData[1].pos = -1; },
         {"'Beta' at NORMAL", "section 1, note 1", "lane -1", "expectation 5"}},
        // 6
        {"notes out of time order in a section",
         [](SongsManager& c) { ChartOf(c, "Alpha", Difficult::EASY).notes[1].sectionData[1].timeStart = 1.2f; },
         {"'Alpha' at EASY", "section 1, note 1", "expectation 6"}},
        {"a section starting before the one listed before it",
         [](SongsManager& c) { ChartOf(c, "Gamma", Difficult::HARD).notes[1].sectionData[0].timeStart = 0.5f; },
         {"'Gamma' at HARD", "section 1, note 0", "expectation 6"}},
        // and what keeps the game going at all
        {"a chart that does not move", [](SongsManager& c) { ChartOf(c, "Alpha", Difficult::HARD).speed = 0; },
         {"'Alpha' at HARD", "speed must be greater than 0"}},
        {"no song at all", [](SongsManager& c) { c = SongsManager{}; }, {"the catalogue has no song"}},

        // Allowed: these are not refused.
        {"a random lane (4 and above)", [](SongsManager& c) { ChartOf(c, "Beta", Difficult::EASY).notes[1].sectionData[0].pos = 7; }, {}},
        {"two notes at the same time",
         [](SongsManager& c) { ChartOf(c, "Beta", Difficult::EASY).notes[1].sectionData[1].timeStart = 1.5f; }, {}},
        {"an empty section", [](SongsManager& c) { ChartOf(c, "Beta", Difficult::EASY).notes[0].sectionData.clear(); }, {}},
        {"a later chapter keeping one opponent with two avatars",
         [](SongsManager& c) { c.storyData[1] = {"Night Drive", {1, 1}, {"Beta", "Gamma"}}; }, {}},
        {"as many chapters as songs", [](SongsManager& c) { c.storyData.push_back({"Encore", {2, 2}, {"Gamma"}}); }, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new catalogue for each case, so the damage of one does not carry into the next.
        SongsManager c = lf::test::SmallCatalogue();
        k.spoil(c);
        auto problems = CatalogueCheck::Problems(c);
        if (k.named.empty()) {
            EXPECT_TRUE(problems.empty()) << "expected it accepted, got:" << Joined(problems);
            // Leaves before named.back(), which must not be called on an empty list.
            continue;
        }
        // A fault may be reported in each place it shows (a song of songAudio that a chapter
        // lists too, each missing difficulty), but every message is about the same expectation.
        const std::string& topic = k.named.back();
        // Becomes true once a single message holds all the parts; parts spread over several
        // messages do not count. In the "Ghost" case a message about HARD would lack the part
        // "EASY" and so not be enough, though it still passes the check of the topic.
        bool named = false;
        for (const auto& p : problems) {
            bool all = true;
            for (const auto& part : k.named) all = all && p.find(part) != std::string::npos;
            named = named || all;
            // Applies to each message, not just the one that matched, so a spoiled catalogue that
            // also trips another expectation fails here.
            EXPECT_NE(p.find(topic), std::string::npos) << "expected only problems of '" << topic << "', got: " << p;
        }
        EXPECT_TRUE(named) << "expected a message naming all of " << ::testing::PrintToString(k.named) << ", got:"
                           << Joined(problems);
    }
}

TEST(CatalogueCheckTest, TheGameStopsWithAFailureAndSavesNothingWhenItsCatalogueIsRefused) {
    struct Case {
        const char* what;
        // Chooses how "nothing saved" is checked at the end: an existing store file must keep its
        // stamp, and on a first launch no file may appear.
        bool storedRecord;
    } cases[] = {{"first launch", false}, {"with a stored record", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        lf::test::TempDir assetsDir, dataDir;
        lf::Json catalogue = lf::test::SmallCatalogueFile();
        auto charts = lf::test::SmallCharts();
        // Refers into the list itself, so it is read before the erase and not after. The assertion
        // makes sure index 8 still is Gamma's HARD chart; if the list were reordered, the erase
        // would take another chart and the expected message would not fit.
        lf::Json& gammaHard = catalogue["charts"][8];
        ASSERT_EQ(gammaHard, "charts/gamma_hard.json");
        catalogue["charts"].erase(8);
        // The chart's file is still among the charts handed over; what is gone is its entry in the
        // catalogue.
        lf::test::WriteAssets(assetsDir.Path(), catalogue, charts);
        // Holds no score lists. A save would write them in full, so it would show as changed bytes
        // in the store file.
        const std::string record = R"({"Gold":40,"ListUnlockSong":[true,true,false]})";
        if (k.storedRecord) lf::test::WriteStore(dataDir.Path(), {{"GameData", record}});
        const lf::test::FileStamp before = lf::test::StampOf(lf::test::StoreFile(dataDir.Path()));

        // Opened before the engine starts, to catch lines logged during start-up, and kept open
        // past the game's block so the log can be read afterwards.
        lf::LogCapture log;
        {
            // The game lives in an inner block, so it is gone before the store is examined and a
            // save made as the run ends would be noticed too.
            lf::test::HeadlessGame game(lf::test::HeadlessOptions{.dataDir = dataDir.Path(), .assetsDir = assetsDir.Path()});
            std::string error;
            ASSERT_TRUE(lf::test::LoadStartupScene(game, error)) << error;
            game.RunFor(2.0);
            EXPECT_TRUE(game.Eng().QuitRequested()) << "expected the game to stop";
            EXPECT_NE(game.Eng().ExitCode(), 0) << "expected a failure status, got 0";
            // Index 0 is still the active scene after two seconds, so the refusal held the game at
            // its start-up scene.
            EXPECT_EQ(game.Eng().Scenes().ActiveBuildIndex(), 0) << "expected the game scene never loaded";
            EXPECT_FALSE(lf::test::ShownMainScreen()) << "expected no main screen";
            GameManager* gm = game.GetWorld().FindObjectOfType<GameManager>();
            ASSERT_NE(gm, nullptr);
            EXPECT_FALSE(gm->CatalogueAccepted());
        }
        // Compares the whole line, so the wording of the check's message is fixed here as well as
        // its prefix.
        EXPECT_TRUE(log.Contains("The song catalogue is refused: song 2 'Gamma' has no chart at HARD (expectation 1: every song "
                                 "has a chart at EASY, NORMAL and HARD)",
                                 lf::LogLevel::Error))
            << log.Dump();
        if (k.storedRecord) {
            EXPECT_TRUE(lf::test::StampOf(lf::test::StoreFile(dataDir.Path())) == before) << "expected the store file untouched";
        } else {
            EXPECT_FALSE(std::filesystem::exists(lf::test::StoreFile(dataDir.Path())))
                << "expected nothing saved, got: " << lf::test::ReadFile(lf::test::StoreFile(dataDir.Path()));
        }
    }
}

}  // namespace
