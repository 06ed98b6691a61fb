// Tests of the game's part of the driver's snapshot: the play context and the stored
// record, and that taking a snapshot changes nothing in the game.
#include "game/game_driver_hooks.h"

#include <gtest/gtest.h>

#include "engine/io/json_reader.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "game/core/context.h"
#include "game/core/game_manager.h"
#include "tests/game/game_fixture.h"
#include "tests/support/unreadable_inputs.h"

namespace {

TEST(GameDriverHooksTest, SnapshotHoldsTheContextAndTheStoredRecord) {
    lf::test::TempDir assets;
    lf::test::WriteSmallAssets(assets.Path());
    lf::test::HeadlessGame game(lf::test::HeadlessOptions{.assetsDir = assets.Path()});
    std::string error;
    ASSERT_TRUE(lf::test::LoadStartupScene(game, error)) << error;
    GameDriverHooks hooks(game.Eng());
    EXPECT_FALSE(hooks.StartupDone());
    ASSERT_TRUE(lf::test::RunStartup(game));
    EXPECT_TRUE(hooks.StartupDone());

    Context::Current().isFreePlay = true;
    Context::Current().selectedSong = 2;
    Context::Current().selectedDiff = Difficult::HARD;
    lf::Json out = lf::Json::object();
    hooks.Snapshot(out);
    lf::Json expectedContext = {{"isPlaying", false}, {"isFreePlay", true}, {"selectedSong", 2}, {"selectedDiff", "HARD"}};
    EXPECT_EQ(out.value("context", lf::Json()), expectedContext) << "got " << out.dump();
    lf::Json stored;
    ASSERT_TRUE(lf::JsonReader::Parse(game.Eng().Prefs().GetString("GameData"), stored, error)) << error;
    EXPECT_EQ(out.value("data", lf::Json()), stored) << "expected the stored record, got " << out.dump();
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
    GameManager::Instance()->Data.Gold = 77;
    GameDriverHooks hooks(game.Eng());
    for (const auto& bad : lf::test::UnparsableTexts()) {
        game.Eng().Prefs().SetString("GameData", bad.text);
        lf::Json out = lf::Json::object();
        hooks.Snapshot(out);  // a copy or a dump of a 65,000-deep value would overflow the stack
        EXPECT_EQ(out["data"].value("Gold", -1), 77) << bad.name << ": expected the record in memory, got "
                                                     << lf::JsonGot(out.value("data", lf::Json()));
    }
}

TEST(GameDriverHooksTest, SnapshotWithoutAGameManagerCreatesNothing) {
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

}  // namespace
