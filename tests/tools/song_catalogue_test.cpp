// Tests of the next catalogue with the composed songs: it names the songs of the descriptions
// and their generated files, passes the game's catalogue check, its chapters and opponents are
// as the Story wants them, its prices can be paid one win at a time, and the autoplay bot wins
// every song at every difficulty, played headless through the real game. The charts are made
// here as the build makes them: composed, then through the chart importer into generated/.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/app/driver.h"
#include "engine/app/driver_script.h"
#include "engine/app/snapshot_query.h"
#include "engine/data/assets.h"
#include "engine/io/json_reader.h"
#include "engine/log/log.h"
#include "game/core/catalogue_check.h"
#include "game/core/songs_manager.h"
#include "game/game_driver_hooks.h"
#include "tests/game/game_fixture.h"
#include "tests/support/case_names.h"
#include "tests/tools/song_fixture.h"
#include "tools/chart_import/chart_importer.h"
#include "tools/song_gen/compose/composer.h"
#include "tools/song_gen/compose/source_chart_json.h"

namespace {

namespace fs = std::filesystem;

// ADD_FAILURE records an unreadable catalogue without ending the test, because GoogleTest's ASSERT
// macros return from a void function and this one hands back a value. The caller then goes on with
// whatever the reader left in json, so a read error can bring later failures with it.
lf::Json NextCatalogue() {
    lf::Json json;
    std::string error;
    if (!lf::JsonReader::ReadFile(lf::test::SourceAssets() / "catalogue/catalogue.json", 1 << 20, json, error))
        ADD_FAILURE() << error;
    return json;
}

// Turns a difficulty's name into the form used in chart file names, HARD into hard. The cast to
// unsigned char matters: std::tolower is undefined for a negative char.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// An assets folder with the next catalogue, and a generated folder with the build's art and
// the composed charts.
class ComposedGame {
public:
    // The charts folder is made first because the streams below don't create directories. The
    // build's own charts entry is skipped when linking: its name is already taken here, and
    // create_symlink would throw on it.
    ComposedGame() {
        fs::create_directories(Generated() / "charts");
        for (const auto& entry : fs::directory_iterator(lf::test::GeneratedArt()))
            if (entry.path().filename() != "charts") fs::create_symlink(entry.path(), Generated() / entry.path().filename());
        for (const auto& song : lf::test::ShippedSongs()) {
            for (songgen::Difficulty d : songgen::kDifficulties) {
                const std::string diff = songgen::DifficultyName(d);
                // The name has to match the path listed in the catalogue, the description's id, an
                // underscore and the difficulty in lower case, or the game looks for a chart that
                // isn't there.
                const std::string name = song.score.description.id + "_" + Lower(diff) + ".json";
                ChartImportResult r = ChartImporter::Convert(songgen::SourceChartJson(song.score, d), name + ".src", diff);
                // A refused chart is recorded and the loop goes on, so one run names each chart
                // the importer refuses.
                if (!r.Ok()) ADD_FAILURE() << r.error;
                std::ofstream(Generated() / "charts" / name) << r.chart.dump();
            }
        }
        lf::test::WriteAssets(Assets(), NextCatalogue(), {});
    }
    fs::path Assets() const { return root_.Path() / "assets"; }
    fs::path Generated() const { return root_.Path() / "generated"; }

private:
    // Both folders lie under this root. Declare a ComposedGame before whatever reads its files, as
    // the tests below do: locals are destroyed in reverse order, so the reader goes first.
    lf::test::TempDir root_;
};

// Checks the catalogue twice: as plain JSON against the descriptions, then loaded through the
// game's own assets with the composed charts in place, so that CatalogueCheck sees what the game
// would see.
TEST(SongCatalogueTest, TheNextCatalogueNamesTheComposedSongsAndPassesTheCheck) {
    const lf::Json catalogue = NextCatalogue();
    const auto& songs = lf::test::ShippedSongs();
    ASSERT_EQ(catalogue["songAudio"].size(), songs.size()) << "expected one entry a description";
    ASSERT_TRUE(songs.size() == 10) << "expected the tutorial and nine songs, got " << songs.size();
    std::set<std::string> named;
    for (size_t i = 0; i < catalogue["songAudio"].size(); ++i) {
        const lf::Json& entry = catalogue["songAudio"][i];
        const songgen::Score* score = nullptr;
        // Entries and descriptions are paired by the song's displayed name, while the file names
        // come from the id. Renaming a song in one place alone leaves score null and stops the
        // test at the assertion below.
        for (const auto& s : songs)
            if (s.score.description.name == entry["song"]) score = &s.score;
        ASSERT_NE(score, nullptr) << "song " << i << " " << entry["song"] << " has no description";
        const std::string id = score->description.id;
        named.insert(id);
        // One comparison covers both directions: the first entry must be the tutorial, and a later
        // entry must not be.
        EXPECT_EQ(score->description.tutorial, i == 0) << id << ": expected the tutorial first, and only there";
        EXPECT_EQ(entry["clipSong"], "generated/audio/songs/" + id + "_inst.ogg");
        EXPECT_EQ(entry["clipVoice"], "generated/audio/songs/" + id + "_voice.ogg");
        for (int d = 0; d < 3; ++d) {
            // The charts are one flat list, three a song in the order of kDifficulties. Song 2 at
            // the last difficulty is therefore entry 3 * 2 + 2 = 8.
            EXPECT_EQ(catalogue["charts"][3 * i + d], "generated/charts/" + id + "_" + Lower(songgen::DifficultyName(songgen::kDifficulties[d])) + ".json");
        }
        // The score's length includes a tail after the music, which is taken off before the length
        // is judged. The tutorial, entry 0, is free of the 60 to 120 s limit.
        const double seconds = score->lengthSeconds - songgen::kTailSeconds;
        if (i > 0) {
            EXPECT_TRUE(seconds >= 60 && seconds <= 120) << id << ": a song of " << seconds << " s, expected 60 to 120";
        }
    }
    // The list sizes were found equal above, so a song listed twice shows up here: ten entries
    // with one repeat give nine ids.
    EXPECT_EQ(named.size(), songs.size()) << "expected every description named once";

    ComposedGame game;
    lf::Assets assets(game.Assets(), game.Generated());
    std::string error;
    const SongsManager* loaded = assets.Load<SongsManager>("catalogue/catalogue.json", error);
    ASSERT_NE(loaded, nullptr) << error;
    std::string problems;
    for (const auto& p : CatalogueCheck::Problems(*loaded)) problems += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << "expected the catalogue check to pass, got" << problems;
}

TEST(SongCatalogueTest, EachChapterHasItsOpponentAndTheLastChangesOpponent) {
    const lf::Json c = NextCatalogue();
    const lf::Json& story = c["storyData"];
    ASSERT_EQ(story.size(), 4u) << "expected the tutorial's chapter and three more";
    EXPECT_EQ(story[0]["lsSong"], lf::Json::array({c["songAudio"][0]["song"]}));
    std::set<int> opponents;
    // Chapter 0 holds the tutorial alone, so chapter k plays catalogue songs 3k - 2 to 3k: chapter
    // 2 has songs 4, 5 and 6.
    for (size_t k = 1; k < story.size(); ++k) {
        const lf::Json& ch = story[k];
        ASSERT_EQ(ch["lsSong"].size(), 3u) << "chapter " << k;
        for (size_t j = 0; j < 3; ++j) {
            const lf::Json& song = c["songAudio"][3 * k - 2 + j];
            EXPECT_EQ(ch["lsSong"][j], song["song"]) << "chapter " << k << " should play songs " << 3 * k - 2 << " to " << 3 * k;
            EXPECT_EQ(ch["avatar"][j], song["avatar"]) << "chapter " << k << ": the opponent of " << song["song"];
        }
        opponents.insert(ch["avatar"][0].get<int>());
        const bool changes = ch["avatar"][1] != ch["avatar"][0] || ch["avatar"][2] != ch["avatar"][0];
        EXPECT_EQ(changes, k == 3) << "chapter " << k << ": expected only the last chapter to change opponent";
        if (k == 3) {
            // The check above would also pass if just the middle song had another opponent. This
            // one makes the change last to the chapter's end.
            EXPECT_NE(ch["avatar"][2], ch["avatar"][0]) << "expected the second opponent in the last song";
        }
        for (const lf::Json& a : ch["avatar"]) {
            EXPECT_TRUE(a >= 0 && a <= 2) << "chapter " << k << ": no rival " << a;
        }
    }
    // The set holds the opponent of each chapter's first song. With three chapters and avatars
    // limited to 0 to 2, three different values mean that each rival opens one chapter.
    EXPECT_EQ(opponents.size(), 3u) << "expected each chapter's own opponent";
}

// Plays the songs in order, winning each once, and keeps the purse. Song 0 must be free, since
// nothing has been earned yet.
TEST(SongCatalogueTest, APlayerWhoWinsEachNewSongOnceAffordsTheNext) {
    // The least a win pays: EASY, no points.
    const lf::Json catalogue = NextCatalogue();
    const lf::Json& songs = catalogue["songAudio"];
    int gold = 0;
    EXPECT_EQ(songs[0]["cost"], 0);
    for (int k = 0; k < static_cast<int>(songs.size()); ++k) {
        const int cost = songs[k]["cost"].get<int>();
        if (k > 0) {
            EXPECT_LE(cost, gold) << "song " << k << " costs " << cost << " but the wins before pay " << gold;
            EXPECT_GT(cost, songs[k - 1]["cost"].get<int>()) << "expected song " << k << " dearer than the one before";
        }
        // A first win of song k pays 50 + 100k, and the song's price has been spent by then. After
        // song 0 the purse holds 50; if song 1 costs 40, it then holds 50 + 150 - 40 = 160, the
        // most song 2 may cost.
        gold += 50 + 100 * k - cost;
    }
}

// The base's name is a bare pointer to characters kept elsewhere, while label is the case's own
// copy for the failure messages.
struct BotCase : lf::test::NamedCase {
    int song;
    const char* diff;
    std::string label;
};

std::vector<BotCase> BotCases() {
    // The strings must outlive this call, hence static, and must not move, hence the reserve: if
    // the vector grew, a short string kept inside its own object would move and leave an earlier
    // case's name dangling. Ten songs need room for 30 labels, so a fourth difficulty in the loop
    // would need a larger reserve.
    static std::vector<std::string> labels;  // the cases' names point into it
    const lf::Json catalogue = NextCatalogue();
    labels.reserve(catalogue["songAudio"].size() * 3);
    std::vector<BotCase> out;
    for (size_t i = 0; i < catalogue["songAudio"].size(); ++i) {
        for (const char* diff : {"EASY", "NORMAL", "HARD"}) {
            labels.push_back(catalogue["songAudio"][i]["song"].get<std::string>() + " " + diff);
            out.push_back(BotCase{{labels.back().c_str()}, static_cast<int>(i), diff, labels.back()});
        }
    }
    return out;
}

class BotWinsTest : public ::testing::TestWithParam<BotCase> {};

// Starts the requested song, waits for the start popup, turns the autoplay on and waits for
// WinScreen on top of the screens. A step that runs into its timeout makes Run return something
// other than 0, with the reason in err.
TEST_P(BotWinsTest, CatchingEveryNote) {
    lf::LogCapture log;  // the tracks are not made here: their clips play silent, with a warning
    ComposedGame composed;
    lf::test::HeadlessGame game(lf::test::HeadlessOptions{.assetsDir = composed.Assets(), .generatedDir = composed.Generated()});
    std::string error;
    ASSERT_TRUE(lf::test::LoadStartupScene(game, error)) << error;
    GameDriverHooks hooks(game.Eng());
    std::ostringstream out, err;
    lf::Driver driver(game.Eng(), hooks, out, err);
    // The song goes in as its index in songAudio, written as text. The request has to be set
    // before StartRequestedPlay, which acts on it.
    driver.SetPlayRequest(std::to_string(GetParam().song), GetParam().diff);
    ASSERT_EQ(driver.StartRequestedPlay(), 0) << err.str();
    std::vector<lf::DriverStep> steps;
    ASSERT_TRUE(lf::DriverScript::Parse(R"([{"until": {"popups": ["PopupStart"]}, "timeout": 2}, {"autoplay": true},
                                           {"until": {"screens.-1": "WinScreen"}, "timeout": 200}])",
                                        steps, error))
        << error;
    EXPECT_EQ(driver.Run(steps), 0) << GetParam().label << ": expected the bot to win, got " << err.str();
    const lf::Json snapshot = lf::SnapshotQuery::Make(game.Eng(), hooks);
    const lf::Json& play = snapshot["play"];
    EXPECT_EQ(play["heart"], 5) << GetParam().label << ": expected no miss, got " << play.dump();
    // Keeps the next check from passing emptily: a chart without notes would have move and maxMove
    // both at 0.
    EXPECT_GT(play["maxMove"].get<int>(), 10) << GetParam().label;
    EXPECT_EQ(play["move"], play["maxMove"]) << GetParam().label << ": expected every note caught, got " << play.dump();
    // Warnings are let through, since the clips missing here cause them, but an error logged at
    // any point since the capture began fails the case.
    EXPECT_EQ(log.Count(lf::LogLevel::Error), 0u) << log.Dump();
}

INSTANTIATE_TEST_SUITE_P(Songs, BotWinsTest, ::testing::ValuesIn(BotCases()), lf::test::CaseName{});

}  // namespace
