// Tests of what the game keeps beside the player record, each under its own key of the store:
// the best accuracy and grade of runs ("Results") and the best scores of the player's own songs
// ("UserSongs"). A better result replaces a stored one and a worse one does not; a value that
// cannot be read takes its default with one warning naming its place, the text as stored is
// kept aside, and everything else (unknown keys included) is kept; the record is not touched.
#include <gtest/gtest.h>

#include "engine/io/json_reader.h"
#include "engine/log/log.h"
#include "game/core/run_results.h"
#include "game/core/stored_section.h"
#include "game/core/user_song_scores.h"
#include "tests/game/game_fixture.h"

namespace {

using lf::test::StoredString;

// Gives a default Json when the key is absent or its text does not parse, so a comparison with the
// expected object fails with a message instead of throwing. Comparing parsed values also keeps
// spacing in the stored text out of the result.
lf::Json Parsed(const std::optional<std::string>& text) {
    lf::Json json;
    std::string error;
    if (!text || !lf::JsonReader::Parse(*text, json, error)) return lf::Json();
    return json;
}

// Works through one game and one store, and the order counts: each Record is judged against what
// the earlier calls left. Record returns true when the result became the new best.
TEST(StoredSectionsTest, BetterResultsAndScoresReplaceTheStoredOnesAndWorseOnesDoNot) {
    lf::test::HeadlessGame game;
    EXPECT_TRUE(RunResults::Record(RunResults::Kind::Free, "Alpha", Difficult::HARD, 0.8, Grade::B));
    // Same song, difficulty and grade as the run before, with 0.7 against 0.8, so accuracy alone
    // decides here.
    EXPECT_FALSE(RunResults::Record(RunResults::Kind::Free, "Alpha", Difficult::HARD, 0.7, Grade::B)) << "expected a worse run kept out";
    EXPECT_TRUE(RunResults::Record(RunResults::Kind::Free, "Alpha", Difficult::HARD, 0.96, Grade::S));
    EXPECT_TRUE(RunResults::Record(RunResults::Kind::Story, "Alpha", Difficult::HARD, 0.5, Grade::C))
        << "expected a chapter of the same name kept apart from the song";
    // Read back before the save, so this is the result as the running game sees it; the store is
    // checked separately below.
    const RunResults::Best best = RunResults::BestOf(RunResults::Kind::Free, "Alpha", Difficult::HARD);
    EXPECT_TRUE(best.any);
    EXPECT_DOUBLE_EQ(best.accuracy, 0.96);
    EXPECT_EQ(best.grade, Grade::S);
    EXPECT_FALSE(RunResults::BestOf(RunResults::Kind::Free, "Alpha", Difficult::EASY).any) << "expected EASY apart from HARD";

    EXPECT_TRUE(UserSongScores::Record("my_song", Difficult::EASY, 5000));
    EXPECT_FALSE(UserSongScores::Record("my_song", Difficult::EASY, 5000)) << "expected an equal score not to be a new best";
    EXPECT_EQ(UserSongScores::Best("my_song", Difficult::EASY), 5000);
    // A difficulty without a score reads as 0, even though the same song has one for EASY.
    EXPECT_EQ(UserSongScores::Best("my_song", Difficult::HARD), 0);

    // The checks below read the store in the data folder, so the results have to be written there
    // first.
    ASSERT_TRUE(StoredSection::SaveStore("the test's results"));
    EXPECT_EQ(Parsed(StoredString(game.DataDir(), "Results")),
              lf::Json::parse(R"({"free": {"Alpha": {"HARD": {"accuracy": 0.96, "grade": "S"}}},
                                  "story": {"Alpha": {"HARD": {"accuracy": 0.5, "grade": "C"}}}})"))
        << "got " << StoredString(game.DataDir(), "Results").value_or("(none)");
    // Compared as raw text, unlike the results above, so this also pins the compact form in which
    // the section is written.
    EXPECT_EQ(StoredString(game.DataDir(), "UserSongs").value_or("(none)"), R"({"my_song":{"EASY":5000}})");
    // Saving the sections must not create a player record where there was none.
    EXPECT_FALSE(StoredString(game.DataDir(), "GameData").has_value()) << "expected the record left alone";
}

// Each case gets its own folder, store and game, so a section mended in one case cannot affect the
// next or add to its warning count.
TEST(StoredSectionsTest, AValueThatCannotBeReadTakesItsDefaultWithOneWarningAndTheRestIsKept) {
    struct Case {
        const char* what;
        const char* key;
        const char* stored;
        const char* warning;  // the place named
        const char* kept;     // the section as it reads afterwards
    };
    for (const Case& c : {
             // 1.5 is outside 0 to 1, and the whole EASY entry goes with it, although its grade
             // could be read: an entry with half its values is not kept. HARD and the key "later"
             // stay.
             Case{"an accuracy past 1", "Results",
                  R"({"free":{"Alpha":{"EASY":{"accuracy":1.5,"grade":"S"},"HARD":{"accuracy":0.5,"grade":"C"}}},"later":7})",
                  "/free/Alpha/EASY/accuracy: expected a number from 0 to 1, got 1.5",
                  R"({"free":{"Alpha":{"HARD":{"accuracy":0.5,"grade":"C"}}},"later":7})"},
             Case{"a grade the game does not give", "Results",
                  R"({"story":{"Night Drive":{"NORMAL":{"accuracy":0.9,"grade":"Z"}}},"user":{"x":{"EASY":{"accuracy":1,"grade":"S"}}}})",
                  "/story/Night Drive/NORMAL/grade: expected \"S\", \"A\", \"B\", \"C\" or \"D\", got \"Z\"",
                  R"({"story":{"Night Drive":{}},"user":{"x":{"EASY":{"accuracy":1,"grade":"S"}}}})"},
             Case{"a song that is not an object", "Results", R"({"free":{"Alpha":3,"Beta":{}}})",
                  "/free/Alpha: expected an object of difficulties, got 3", R"({"free":{"Beta":{}}})"},
             Case{"a score with a fraction", "UserSongs", R"({"a":{"EASY":1.5,"HARD":300},"b":{"NORMAL":9}})",
                  "/a/EASY: expected a whole number of points from 0 to 2147483647, got 1.5",
                  R"({"a":{"HARD":300},"b":{"NORMAL":9}})"},
             Case{"a negative score", "UserSongs", R"({"a":{"EASY":-1}})",
                  "/a/EASY: expected a whole number of points from 0 to 2147483647, got -1", R"({"a":{}})"},
         }) {
        SCOPED_TRACE(c.what);
        lf::test::TempDir data;
        // Written before the game is built on this folder, so the game finds the damaged section
        // as if left by an earlier run. The record beside it is there to show that it is not
        // touched.
        lf::test::WriteStore(data.Path(), {{c.key, c.stored}, {"GameData", R"({"Gold":5})"}});
        lf::test::HeadlessGame game(lf::test::HeadlessOptions{.dataDir = data.Path()});
        lf::LogCapture log;
        // Reading the section is what mends it.
        if (std::string(c.key) == "Results") RunResults::BestOf(RunResults::Kind::Free, "Alpha", Difficult::EASY);
        else UserSongScores::Best("a", Difficult::EASY);
        EXPECT_EQ(log.Count(lf::LogLevel::Warning), 1u) << log.Dump();
        EXPECT_TRUE(log.ContainsText(c.warning)) << "expected a warning naming " << c.warning << ", got " << log.Dump();
        ASSERT_TRUE(StoredSection::SaveStore("the test's section"));
        EXPECT_EQ(Parsed(StoredString(data.Path(), c.key)), lf::Json::parse(c.kept))
            << "got " << StoredString(data.Path(), c.key).value_or("(none)");
        // Compared character for character with the input, since the copy has to hold what was
        // stored, including the value that was dropped.
        EXPECT_EQ(StoredString(data.Path(), std::string(c.key) + ".unreadable").value_or("(none)"), c.stored)
            << "expected the text as stored kept aside";
        EXPECT_EQ(StoredString(data.Path(), "GameData").value_or("(none)"), R"({"Gold":5})");
    }
}

TEST(StoredSectionsTest, ASectionThatIsNotAnObjectIsKeptAsideAndStartsEmpty) {
    lf::test::TempDir data;
    // The text breaks off inside an array, so there is no part of it to keep, unlike the cases
    // above where single entries are dropped.
    lf::test::WriteStore(data.Path(), {{"UserSongs", "[1, 2"}});
    lf::test::HeadlessGame game(lf::test::HeadlessOptions{.dataDir = data.Path()});
    lf::LogCapture log;
    EXPECT_EQ(UserSongScores::Best("a", Difficult::EASY), 0);
    EXPECT_EQ(log.Count(lf::LogLevel::Warning), 1u) << log.Dump();
    EXPECT_TRUE(log.ContainsText("\"UserSongs\" in ")) << log.Dump();
    // Recording after the failed read shows that the section is usable again. The save then puts
    // the new score under the key and leaves the old text under its ".unreadable" name.
    EXPECT_TRUE(UserSongScores::Record("a", Difficult::EASY, 10));
    ASSERT_TRUE(StoredSection::SaveStore("the test's section"));
    EXPECT_EQ(StoredString(data.Path(), "UserSongs").value_or("(none)"), R"({"a":{"EASY":10}})");
    EXPECT_EQ(StoredString(data.Path(), "UserSongs.unreadable").value_or("(none)"), "[1, 2");
}

}  // namespace
