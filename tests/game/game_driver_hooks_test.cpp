// Tests of the game's part of the driver's snapshot: the play context and the stored
// record, that taking a snapshot changes nothing in the game, and that a path answered on its
// own (as an until step asks) holds what the whole snapshot holds there.
#include "game/game_driver_hooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/app/driver.h"
#include "engine/app/snapshot_query.h"
#include "engine/io/json_reader.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "game/core/context.h"
#include "game/core/game_manager.h"
#include "tests/game/game_fixture.h"
#include "tests/support/unreadable_inputs.h"

namespace {

// The temporary folder is declared before the game and filled before the game is built on it.
// Locals are destroyed in reverse order, so the files also outlast the game that reads them.
TEST(GameDriverHooksTest, SnapshotHoldsTheContextAndTheStoredRecord) {
    lf::test::TempDir assets;
    lf::test::WriteSmallAssets(assets.Path());
    lf::test::HeadlessGame game(lf::test::HeadlessOptions{.assetsDir = assets.Path()});
    std::string error;
    ASSERT_TRUE(lf::test::LoadStartupScene(game, error)) << error;
    // One hooks object is asked before and after the start-up run, so its answer has to follow the
    // state of the game and cannot be fixed when it is built.
    GameDriverHooks hooks(game.Eng());
    EXPECT_FALSE(hooks.StartupDone());
    ASSERT_TRUE(lf::test::RunStartup(game));
    EXPECT_TRUE(hooks.StartupDone());

    Context::Current().isFreePlay = true;
    Context::Current().selectedSong = 2;
    Context::Current().selectedDiff = Difficult::HARD;
    lf::Json out = lf::Json::object();
    hooks.Snapshot(out);
    lf::Json expectedContext = {
        {"isPlaying", false}, {"isFreePlay", true}, {"isTry", false}, {"selectedSong", 2}, {"selectedDiff", "HARD"}};
    // The whole object is compared, so an extra key fails as well as a missing or wrong one. The
    // difficulty is expected by its name, not as a number.
    EXPECT_EQ(out.value("context", lf::Json()), expectedContext) << "got " << out.dump();
    lf::Json stored;
    ASSERT_TRUE(lf::JsonReader::Parse(game.Eng().Prefs().GetString("GameData"), stored, error)) << error;
    EXPECT_EQ(out.value("data", lf::Json()), stored) << "expected the stored record, got " << out.dump();
    // One entry for each of the three small songs: after a first start only the first is unlocked.
    EXPECT_EQ(out["data"].value("ListUnlockSong", lf::Json()), (lf::Json{true, false, false}));

    // The record in memory changed but not saved: the snapshot shows what is stored.
    GameManager::Instance()->Data.Gold = 500;
    lf::Json again = lf::Json::object();
    hooks.Snapshot(again);
    EXPECT_EQ(again["data"]["Gold"], 0) << "expected the stored gold, got " << again["data"]["Gold"];
}

TEST(GameDriverHooksTest, AStoredTextNoValueMayBeReadFromShowsTheRecordInMemory) {
    lf::test::TempDir assets;
    lf::test::WriteSmallAssets(assets.Path());
    lf::test::HeadlessGame game(lf::test::HeadlessOptions{.assetsDir = assets.Path()});
    std::string error;
    ASSERT_TRUE(lf::test::LoadStartupScene(game, error)) << error;
    ASSERT_TRUE(lf::test::RunStartup(game));
    // 77 tells the sources apart: a fresh record is stored with 0 gold, and -1 is what the check
    // below reads when there is no gold entry at all.
    GameManager::Instance()->Data.Gold = 77;
    GameDriverHooks hooks(game.Eng());
    for (const auto& bad : lf::test::UnparsableTexts()) {
        game.Eng().Prefs().SetString("GameData", bad.text);
        // A new object for each text, so the answer to the one before cannot pass for this one.
        lf::Json out = lf::Json::object();
        hooks.Snapshot(out);  // a copy or a dump of a 65,000-deep value would overflow the stack
        EXPECT_EQ(out["data"].value("Gold", -1), 77) << bad.name << ": expected the record in memory, got "
                                                     << lf::JsonGot(out.value("data", lf::Json()));
    }
}

// No scene is loaded here, so there is no game manager. The snapshot must then leave the record
// out and still give the context, without making a manager, asking the game to quit or logging a
// line.
TEST(GameDriverHooksTest, SnapshotWithoutAGameManagerCreatesNothing) {
    // Set up before the game, so that lines logged while the game is being built count too.
    lf::LogCapture log;
    lf::test::HeadlessGame game;
    GameDriverHooks hooks(game.Eng());
    const size_t before = game.GetWorld().ObjectCount();
    lf::Json out = lf::Json::object();
    hooks.Snapshot(out);
    EXPECT_TRUE(out.contains("context")) << out.dump();
    EXPECT_FALSE(out.contains("data")) << "expected no record without a game manager, got " << out.dump();
    EXPECT_EQ(game.GetWorld().ObjectCount(), before) << "expected the snapshot to create no object";
    EXPECT_FALSE(game.Eng().QuitRequested()) << "expected the snapshot to leave the game running";
    EXPECT_EQ(log.Lines().size(), 0u) << log.Dump();
}

// Every path of a snapshot: each key, each entry of a list (from the front and from the back).
void PathsOf(const lf::Json& value, const std::string& at, std::vector<std::string>& out) {
    // The root has an empty path and is not listed itself. For {"screens": ["A", "B"]} the list is
    // screens, screens.0, screens.1 and screens.-1.
    if (!at.empty()) out.push_back(at);
    const std::string prefix = at.empty() ? "" : at + ".";
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) PathsOf(it.value(), prefix + it.key(), out);
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) PathsOf(value[i], prefix + std::to_string(i), out);
        // The last entry is named from the back as well, but not walked again under that name. An
        // empty list has no last entry and gets no such path.
        if (!value.empty()) out.push_back(prefix + "-1");
    }
}

TEST(GameDriverHooksTest, APathAnsweredOnItsOwnHoldsWhatTheWholeSnapshotHoldsThere) {
    lf::test::TempDir assets;
    lf::test::WriteSmallAssets(assets.Path());
    lf::test::HeadlessGame game(lf::test::HeadlessOptions{.assetsDir = assets.Path()});
    std::string error;
    ASSERT_TRUE(lf::test::LoadStartupScene(game, error)) << error;
    ASSERT_TRUE(lf::test::RunStartup(game));
    GameDriverHooks hooks(game.Eng());
    std::ostringstream out, err;
    lf::Driver driver(game.Eng(), hooks, out, err);
    // Takes the game on from wherever the script before it ended, so the order of the calls below
    // matters.
    auto run = [&](const char* script) {
        std::vector<lf::DriverStep> steps;
        std::string parseError;
        EXPECT_TRUE(lf::DriverScript::Parse(script, steps, parseError)) << parseError;
        EXPECT_EQ(driver.Run(steps), 0) << err.str();
    };
    lf::Json scratch;  // one for every path, whatever it held before
    auto check = [&](const char* state) {
        // Taken once, and no frame runs until all paths are checked, so both ways of asking see
        // the same moment of the game.
        const lf::Json whole = lf::SnapshotQuery::Make(game.Eng(), hooks);
        std::vector<std::string> paths;
        PathsOf(whole, "", paths);
        // Paths that should lead nowhere: unknown keys, indexes beyond either end of a list, and a
        // word where a list needs a number.
        for (const char* absent : {"texts.MainScreen/nothing", "buttons.PopupPause/nothing", "play.nothing", "screens.9",
                                   "popups.-9", "data.Silver", "data.ListUnlockSong.7", "audio.bgMusic.nothing",
                                   "context.nothing", "events.99", "audio.shots.x"})
            paths.push_back(absent);
        for (const std::string& path : paths) {
            // Everything up to the first dot: "data.Silver" gives "data". Without a dot find
            // returns npos, and substr then gives the whole path.
            const std::string head = path.substr(0, path.find('.'));
            if (head == "frame" || head == "time" || head == "timeScale" || head == "log") continue;
            const lf::Json* value = nullptr;
            const lf::PathAnswer answer = hooks.ValueAt(path, scratch, value);
            std::string why;
            const lf::Json* expected = lf::SnapshotQuery::LookUp(whole, path, why);
            // Found must carry the value that the whole snapshot has there, and Absent must mean
            // that it has none. Unanswered is no error at this point; whether it is allowed is
            // decided further down.
            if (answer == lf::PathAnswer::Found) {
                ASSERT_NE(value, nullptr) << state << ", " << path;
                // If the whole snapshot has nothing at the path, `expected` is null; the test then
                // stops before the dump, and the message shows the reason from LookUp.
                EXPECT_TRUE(expected && lf::JsonDump(*expected) == lf::JsonDump(*value))
                    << state << ", " << path << ": expected " << (expected ? lf::JsonDump(*expected) : why) << ", got "
                    << lf::JsonDump(*value);
            } else if (answer == lf::PathAnswer::Absent) {
                // The message reads through `expected`, which is sound because gtest builds it
                // only when the check fails, that is, when the pointer is not null.
                EXPECT_EQ(expected, nullptr) << state << ", " << path << ": expected " << lf::JsonDump(*expected)
                                             << ", got nothing";
            }
            // What an until step waits on is answered without the whole snapshot.
            const bool common = head == "texts" || head == "buttons" || head == "play" || head == "context" ||
                                head == "screens" || head == "popups" || head == "active" || head == "data" ||
                                head == "events" || (head == "audio" && std::count(path.begin(), path.end(), '.') >= 2);
            // These sections may stay unanswered when asked for as a whole, but "screens",
            // "popups", "active", "data" and "events" may not. For audio the rule starts at two
            // dots: "audio.bgMusic.nothing" needs an answer, "audio.bgMusic" does not.
            const bool wholeSection = path == "texts" || path == "buttons" || path == "play" || path == "context" ||
                                      path == "audio";
            if (common && !wholeSection) {
                EXPECT_NE(answer, lf::PathAnswer::Unanswered) << state << ", " << path;
            }
        }
    };
    check("the main menu");
    run(R"([{"wait": 1}, {"press": "MainScreen/btnFreePlay"}, {"wait": 0.5}])");
    check("the Free play list");
    // The count-down takes four seconds, so 4.5 s puts the press on the pause button into the play
    // itself.
    run(R"([{"press": "FreePlayScreen/row0/btnPlay"}, {"wait": 4.5}, {"press": "PlayScreen/ButtonPause"}, {"wait": 0.5}])");
    check("play under the pause menu");
    run(R"([{"press": "PopupPause/ButtonResume"}, {"autoplay": true},
            {"until": {"screens.-1": "WinScreen"}, "timeout": 60}, {"wait": 0.5}])");
    check("the win screen");
}

}  // namespace
