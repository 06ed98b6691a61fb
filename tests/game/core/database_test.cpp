// Tests of the player record's save and load through the real start-up, on a catalogue of
// three songs: the first launch stores a new record, later launches read it and leave the
// store file alone, stored records are used as stored (shorter lists, missing keys, unknown
// keys kept for the next save), fields that cannot be read start anew while the others are
// kept, and a record that cannot be read at all is kept aside, reported, and replaced.
#include "game/core/database.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <memory>

#include "engine/io/json_reader.h"
#include "engine/json/json_record.h"
#include "engine/log/log.h"
#include "engine/prefs/pref_store.h"
#include "game/core/game_manager.h"
#include "tests/game/game_fixture.h"
#include "tests/support/unreadable_inputs.h"

namespace {

using lf::test::StoredString;

// The exact text of a new record for three songs: one entry per song in each list, with song 0
// unlocked. It is compared character by character, so key order and spacing matter, and the
// failed-save test relies on it beginning with {"Gold":0, as well.
const std::string kNewRecord =
    R"({"Gold":0,"ListUnlockSong":[true,false,false],"ListScoreStoryEasy":[0,0,0],"ListScoreStoryNormal":[0,0,0],)"
    R"("ListScoreStoryHard":[0,0,0],"ListScoreFreeEasy":[0,0,0],"ListScoreFreeNormal":[0,0,0],"ListScoreFreeHard":[0,0,0]})";

// Each launch builds a new engine, while the two folders stay for the whole test; what one run
// stored is what the next one reads.
class SaveDataTest : public ::testing::Test {
protected:
    void SetUp() override { lf::test::WriteSmallAssets(assets.Path()); }

    // A new engine on the shared data folder, run through start-up.
    std::unique_ptr<lf::test::HeadlessGame> Launch() {
        // Handed to the caller as a unique_ptr, so the test decides when the run ends by closing a
        // block. That matters, because a record still unsaved is written as the run ends.
        auto game = std::make_unique<lf::test::HeadlessGame>(
            lf::test::HeadlessOptions{.dataDir = data.Path(), .assetsDir = assets.Path()});
        std::string error;
        // Uses EXPECT, not ASSERT, here and below, since ASSERT returns without a value and cannot
        // stand in a function that returns one.
        EXPECT_TRUE(lf::test::LoadStartupScene(*game, error)) << error;
        EXPECT_TRUE(lf::test::RunStartup(*game)) << "expected start-up to end within 5 s";
        // A refused catalogue makes the game quit with a failure status; caught here, it does not
        // show up later as a puzzling difference in the record.
        EXPECT_FALSE(game->Eng().QuitRequested()) << "expected the game to go on, got a quit with status "
                                                  << game->Eng().ExitCode();
        return game;
    }
    // Writes the live record in the same text form as the store, so tests can compare memory and
    // disk as strings. Without a game manager it returns a marker that matches no record.
    static std::string InMemory() {
        GameManager* gm = GameManager::Instance();
        return gm ? lf::ToJsonText(gm->Data) : "(no game manager)";
    }

    lf::test::TempDir assets;
    lf::test::TempDir data;
};

TEST_F(SaveDataTest, FirstLaunchStoresANewRecordAndLaterLaunchesOnlyReadIt) {
    {
        auto game = Launch();
        ASSERT_NE(GameManager::Instance(), nullptr);
        EXPECT_TRUE(GameManager::Instance()->Data.IsUnlocked(0)) << "expected song 0 unlocked in memory";
        EXPECT_EQ(InMemory(), kNewRecord);
    }
    EXPECT_EQ(StoredString(data.Path(), "GameData").value_or("(none)"), kNewRecord);
    EXPECT_EQ(lf::test::StoredKeys(data.Path()), std::vector<std::string>{"GameData"})
        << "expected the record to be the only entry of the store";

    // Taken after the first game has ended, so a save at the end of that run is already included.
    const lf::test::FileStamp before = lf::test::StampOf(lf::test::StoreFile(data.Path()));
    // Two further launches, so that a save triggered by reading the record back would be seen,
    // whether it came in the second run or the third.
    for (int launch = 2; launch <= 3; ++launch) {
        lf::LogCapture log;
        auto game = Launch();
        EXPECT_EQ(InMemory(), kNewRecord) << "launch " << launch;
        // Leaves a second of play after start-up for a late save or error to appear.
        game->RunFor(1.0);
        EXPECT_EQ(log.Count(lf::LogLevel::Error), 0u) << log.Dump();
    }
    const lf::test::FileStamp after = lf::test::StampOf(lf::test::StoreFile(data.Path()));
    EXPECT_EQ(after.bytes, before.bytes) << "expected the store file's bytes untouched";
    // Equal bytes alone would not prove that nothing was saved, since saving an unchanged record
    // writes the same text. A new inode tells of a replaced file, a new modification time of one
    // written in place.
    EXPECT_EQ(after.inode, before.inode) << "expected no save at start-up, got the file written anew";
    EXPECT_EQ(after.mtimeNs, before.mtimeNs) << "expected no save at start-up";
}

// A list that is shorter than the catalogue stays short, while a key that is absent gets a new
// record's value: {"Gold":7} gains all seven lists, but two unlock entries stay two. Unknown keys
// move behind the known ones, as "Gems" does.
TEST_F(SaveDataTest, StoredRecordsAreUsedAsStored) {
    struct Case {
        const char* what;
        std::string stored;
        // Left empty where memory should equal the stored text; the loop then compares with
        // stored.
        std::string inMemory;
    } cases[] = {
        {"a whole record",
         R"({"Gold":250,"ListUnlockSong":[true,true,false],"ListScoreStoryEasy":[10,0,0],"ListScoreStoryNormal":[0,20,0],)"
         R"("ListScoreStoryHard":[0,0,30],"ListScoreFreeEasy":[40,0,0],"ListScoreFreeNormal":[0,50,0],"ListScoreFreeHard":[0,0,60]})",
         {}},
        {"a record from when the catalogue had two songs",
         R"({"Gold":5,"ListUnlockSong":[true,true],"ListScoreStoryEasy":[1,2],"ListScoreStoryNormal":[0,0],)"
         R"("ListScoreStoryHard":[0,0],"ListScoreFreeEasy":[3,4],"ListScoreFreeNormal":[0,0],"ListScoreFreeHard":[0,0]})",
         {}},
        {"a record with only gold", R"({"Gold":7})",
         R"({"Gold":7,"ListUnlockSong":[true,false,false],"ListScoreStoryEasy":[0,0,0],"ListScoreStoryNormal":[0,0,0],)"
         R"("ListScoreStoryHard":[0,0,0],"ListScoreFreeEasy":[0,0,0],"ListScoreFreeNormal":[0,0,0],"ListScoreFreeHard":[0,0,0]})"},
        {"a record without its unlock list", R"({"ListScoreFreeEasy":[9,8,7],"Gold":3})",
         R"({"Gold":3,"ListUnlockSong":[true,false,false],"ListScoreStoryEasy":[0,0,0],"ListScoreStoryNormal":[0,0,0],)"
         R"("ListScoreStoryHard":[0,0,0],"ListScoreFreeEasy":[9,8,7],"ListScoreFreeNormal":[0,0,0],"ListScoreFreeHard":[0,0,0]})"},
        {"an empty object", "{}", kNewRecord},
        {"a record with keys it does not know",
         R"({"Gems":99,"Gold":11,"ListUnlockSong":[true,false,true],"Settings":{"volume":0.5},"ListScoreFreeHard":[1,2,3]})",
         R"({"Gold":11,"ListUnlockSong":[true,false,true],"ListScoreStoryEasy":[0,0,0],"ListScoreStoryNormal":[0,0,0],)"
         R"("ListScoreStoryHard":[0,0,0],"ListScoreFreeEasy":[0,0,0],"ListScoreFreeNormal":[0,0,0],"ListScoreFreeHard":[1,2,3],)"
         R"("Gems":99,"Settings":{"volume":0.5}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left in the store, as WriteStore keeps entries it is not
        // given.
        std::filesystem::remove_all(data.Path());
        lf::test::WriteStore(data.Path(), {{"GameData", c.stored}});
        const lf::test::FileStamp before = lf::test::StampOf(lf::test::StoreFile(data.Path()));
        lf::LogCapture log;
        {
            auto game = Launch();
            const std::string expected = c.inMemory.empty() ? c.stored : c.inMemory;
            EXPECT_EQ(InMemory(), expected);
            game->RunFor(0.5);
        }
        EXPECT_EQ(log.Count(lf::LogLevel::Error), 0u) << log.Dump();
        // Values filled in for absent keys live in memory alone until the next save; start-up by
        // itself must not write them out.
        EXPECT_TRUE(lf::test::StampOf(lf::test::StoreFile(data.Path())) == before)
            << "expected the stored record left as it was, got the file rewritten: "
            << lf::test::ReadFile(lf::test::StoreFile(data.Path()));
    }
}

TEST_F(SaveDataTest, AnUnreadableRecordIsKeptAsideReportedAndReplaced) {
    // The NUL case passes its length, 36, because a string made from the bare literal would stop
    // at the NUL. Eleven characters stand before it, so the message, counting from 1, says byte
    // 12. In the same way 1e400 follows the eight characters {"Gold": and is reported at byte 9.
    struct Case {
        const char* what;
        std::string stored;
        std::string problem;  // a part of the logged reason
    } cases[] = {
        {"text that is not JSON", "{\"Gold\":12,", "JSON"},
        {"a list instead of an object", "[1,2,3]", "object"},
        {"an empty text", "", "JSON"},
        {"gold too large for a double", R"({"Gold":1e400,"ListUnlockSong":[true]})",
         "the number 1e400 at /Gold (byte 9) is too large to read"},
        {"a score of 400 digits", R"({"ListScoreFreeEasy":[)" + std::string(400, '7') + "]}", "/ListScoreFreeEasy/0"},
        {"a NUL before the last key", std::string("{\"Gold\":12,\0\"ListUnlockSong\":[true]}", 36),
         "not valid JSON at byte 12: a NUL byte outside a string"},
        {"nesting 65,000 deep", R"({"Gold":1,"x":)" + lf::test::NestedArrays(65000) + "}", "nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed for the names checked below: with an earlier case's text still under
        // "GameData.unreadable", this one would be kept under "GameData.unreadable.2".
        std::filesystem::remove_all(data.Path());
        lf::test::WriteStore(data.Path(), {{"GameData", c.stored}});
        lf::LogCapture log;
        {
            // Launch also checks that the game goes on, so an unreadable record must not stop it.
            auto game = Launch();
            EXPECT_EQ(InMemory(), kNewRecord) << "expected a new record in memory";
        }
        // Compared with the full stored text, so the NUL and the deep nesting must come through
        // the store unchanged.
        EXPECT_EQ(StoredString(data.Path(), "GameData.unreadable").value_or("(none)"), c.stored)
            << "expected the unreadable text kept under \"GameData.unreadable\"";
        EXPECT_EQ(StoredString(data.Path(), "GameData").value_or("(none)"), kNewRecord)
            << "expected a new record saved under \"GameData\"";
        // Stops here unless there is exactly one error, so the text picked out below is that error
        // and not the last of several.
        ASSERT_EQ(log.Count(lf::LogLevel::Error), 1u) << log.Dump();
        std::string logged;
        for (const auto& l : log.Lines())
            if (l.level == lf::LogLevel::Error) logged = l.text;
        EXPECT_NE(logged.find("\"GameData\""), std::string::npos) << "expected the key named, got: " << logged;
        EXPECT_NE(logged.find("\"GameData.unreadable\""), std::string::npos)
            << "expected the key it is kept under named, got: " << logged;
        // Looks for a part of the reason, which ties each kind of damage to its own explanation in
        // the log.
        EXPECT_NE(logged.find(c.problem), std::string::npos)
            << "expected the problem (" << c.problem << ") named, got: " << logged;
    }
}

// What starts anew depends on the fault. A list with an entry of the wrong kind is replaced whole:
// [5,1.5,0] becomes [0,0,0] and the 5 is lost. A negative number is mended alone: [3,-4,-1]
// becomes [3,0,0], and the one-entry list [-2147483648] becomes [0], still one entry long.
TEST_F(SaveDataTest, FieldsThatCannotBeReadStartAnewAndEveryOtherFieldIsKept) {
    // 2147483648 is one more than a 32-bit int can hold. It costs just the gold, whereas 1e400 in
    // the test before makes the whole record unreadable.
    struct Case {
        const char* what;
        std::string stored;
        std::string inMemory;
        std::vector<std::string> problems;  // one logged line each
    } cases[] = {
        {"gold past the range of its number", R"({"Gold":2147483648,"ListUnlockSong":[true,true,false]})",
         R"({"Gold":0,"ListUnlockSong":[true,true,false],"ListScoreStoryEasy":[0,0,0],"ListScoreStoryNormal":[0,0,0],)"
         R"("ListScoreStoryHard":[0,0,0],"ListScoreFreeEasy":[0,0,0],"ListScoreFreeNormal":[0,0,0],"ListScoreFreeHard":[0,0,0]})",
         {"/Gold: expected a whole number from -2147483648 to 2147483647, got 2147483648"}},
        {"a score with a fraction and an unlock that is not true or false",
         R"({"Gold":40,"ListUnlockSong":[true,"yes"],"ListScoreStoryEasy":[5,1.5,0],"ListScoreFreeHard":[7,8,9],"Gems":2})",
         R"({"Gold":40,"ListUnlockSong":[true,false,false],"ListScoreStoryEasy":[0,0,0],"ListScoreStoryNormal":[0,0,0],)"
         R"("ListScoreStoryHard":[0,0,0],"ListScoreFreeEasy":[0,0,0],"ListScoreFreeNormal":[0,0,0],"ListScoreFreeHard":[7,8,9],)"
         R"("Gems":2})",
         {R"(/ListUnlockSong/1: expected true or false, got "yes")", "/ListScoreStoryEasy/1: expected a whole number, got 1.5"}},
        {"negative gold and scores, each mended to 0",
         R"({"Gold":-5,"ListUnlockSong":[true,false,true],"ListScoreStoryHard":[-2147483648],"ListScoreFreeEasy":[3,-4,-1]})",
         R"({"Gold":0,"ListUnlockSong":[true,false,true],"ListScoreStoryEasy":[0,0,0],"ListScoreStoryNormal":[0,0,0],)"
         R"("ListScoreStoryHard":[0],"ListScoreFreeEasy":[3,0,0],"ListScoreFreeNormal":[0,0,0],"ListScoreFreeHard":[0,0,0]})",
         {"/Gold: expected a whole number from 0 to 2147483647, got -5",
          "/ListScoreStoryHard/0: expected a whole number from 0 to 2147483647, got -2147483648",
          "/ListScoreFreeEasy/1: expected a whole number from 0 to 2147483647, got -4",
          "/ListScoreFreeEasy/2: expected a whole number from 0 to 2147483647, got -1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(data.Path());
        lf::test::WriteStore(data.Path(), {{"GameData", c.stored}});
        lf::LogCapture log;
        {
            auto game = Launch();
            EXPECT_EQ(InMemory(), c.inMemory);
        }
        // The line is rebuilt in full, with the store file's path and the field's place in the
        // record, such as /ListScoreFreeEasy/1 for the second score.
        for (const std::string& problem : c.problems)
            EXPECT_TRUE(log.Contains("The stored player record (\"GameData\" in " +
                                         lf::test::StoreFile(data.Path()).string() + "): " + problem +
                                         "; this field takes a new record's value.",
                                     lf::LogLevel::Error))
                << "expected the field and its problem logged: " << problem << "\ngot\n" << log.Dump();
        // One error for each problem and one more that says where the stored text is kept.
        EXPECT_EQ(log.Count(lf::LogLevel::Error), c.problems.size() + 1) << log.Dump();
        EXPECT_TRUE(log.ContainsText("is kept under \"GameData.unreadable\"")) << log.Dump();
        // The original is kept with its good fields too, so the values that were replaced can
        // still be looked up.
        EXPECT_EQ(StoredString(data.Path(), "GameData.unreadable").value_or("(none)"), c.stored)
            << "expected the stored text kept whole";
        // Differs from absent keys, which cause no save at start-up: once a field had to be
        // replaced, the mended record is written.
        EXPECT_EQ(StoredString(data.Path(), "GameData").value_or("(none)"), c.inMemory)
            << "expected the mended record saved at once";
    }
}

// A save that fails (the disk is full) keeps the record in memory and says so; the game saves
// it again as the run ends, whether it quits or its driver stops.
TEST_F(SaveDataTest, ARecordWhoseSaveFailedIsSavedAgainWhenTheRunEnds) {
    // Both endings must save without another call to SaveData: one through Quit, the other by
    // destroying the engine.
    struct Case {
        const char* ending;
        bool quit;
    } cases[] = {{"a quit", true}, {"the end of the run", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        std::filesystem::remove_all(data.Path());
        // A complete record, so start-up has no reason to save and the store is unchanged until
        // the test's own save.
        lf::test::WriteStore(data.Path(), {{"GameData", kNewRecord}});
        // Drops the first ten characters of the new record, {"Gold":0, and puts the new amount in
        // their place; the rest stays the same.
        const std::string withGold = R"({"Gold":70,)" + kNewRecord.substr(10);
        {
            auto game = Launch();
            lf::PrefStore& prefs = game->Eng().Prefs();
            // From here saves fail as on a full disk, until the fault is set back to 0. It is set
            // after the launch, so start-up is not affected.
            prefs.SetSaveFault(ENOSPC);
            GameManager::Instance()->Data.Gold = 70;
            // Opened after the launch, so the two errors counted below come from the failed save
            // alone.
            lf::LogCapture log;
            EXPECT_FALSE(Database::SaveData());
            EXPECT_EQ(prefs.UnsavedReason(), "disk full");
            EXPECT_EQ(log.Count(lf::LogLevel::Error), 2u) << "expected the store's line and the record's, got\n" << log.Dump();
            EXPECT_TRUE(log.ContainsText("The player record could not be saved (disk full)") &&
                        log.ContainsText("It is saved again at the next save point and when the game quits."))
                << log.Dump();
            // A failed save must leave the earlier record whole on disk, not cut short or emptied.
            EXPECT_EQ(StoredString(data.Path(), "GameData").value_or("(none)"), kNewRecord) << "expected the old record on disk";
            // Saving works again before the run ends; otherwise the retry would fail as well and
            // the gold would be lost.
            prefs.SetSaveFault(0);
            if (c.quit) {
                game->Eng().Quit(0);
                // Read while the engine still exists, which shows that Quit itself saved the
                // record and did not leave it to the destruction of the engine.
                EXPECT_EQ(StoredString(data.Path(), "GameData").value_or("(none)"), withGold)
                    << "expected the record saved as the game quits";
                EXPECT_EQ(prefs.UnsavedReason(), "");
            }
        }
        // For the case without a quit this is the real check: the engine's destruction at the end
        // of the block was the last chance to save. After a quit it confirms that the teardown
        // left the record as it was.
        EXPECT_EQ(StoredString(data.Path(), "GameData").value_or("(none)"), withGold);
    }
}

TEST_F(SaveDataTest, UnknownKeysSurviveASaveAfterTheKnownFields) {
    // The unknown keys stand on both sides of "Gold" and hold a nested list, a null and a text, so
    // their order and their values are tested together.
    lf::test::WriteStore(data.Path(), {{"GameData", R"({"Trophies":[1,{"x":null}],"Gold":3,"Name":"Ada"})"}});
    {
        auto game = Launch();
        // Changes a known field, so the text on disk can come only from a save that joined the new
        // value with the unknown keys.
        GameManager::Instance()->Data.Gold = 90;
        ASSERT_TRUE(Database::SaveData());
    }
    EXPECT_EQ(StoredString(data.Path(), "GameData").value_or("(none)"),
              R"({"Gold":90,"ListUnlockSong":[true,false,false],"ListScoreStoryEasy":[0,0,0],"ListScoreStoryNormal":[0,0,0],)"
              R"("ListScoreStoryHard":[0,0,0],"ListScoreFreeEasy":[0,0,0],"ListScoreFreeNormal":[0,0,0],)"
              R"("ListScoreFreeHard":[0,0,0],"Trophies":[1,{"x":null}],"Name":"Ada"})");
}

// An empty list differs from a short one, which is used as stored: with no entries not even song 0
// would be unlocked, so the list is filled as in a new record, [true,false,false], while the
// stored gold of 5 stays.
TEST_F(SaveDataTest, AnEmptyUnlockListReadsAsANewOne) {
    lf::test::WriteStore(data.Path(), {{"GameData", R"({"Gold":5,"ListUnlockSong":[]})"}});
    lf::LogCapture log;
    auto game = Launch();
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_TRUE(GameManager::Instance()->Data.IsUnlocked(0)) << "expected the tutorial song playable";
    EXPECT_EQ(GameManager::Instance()->Data.ListUnlockSong, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(GameManager::Instance()->Data.Gold, 5);
    // The replacement is mentioned in the log, but below the level of an error, as the count on
    // the next line shows.
    EXPECT_TRUE(log.ContainsText("/ListUnlockSong is empty")) << log.Dump();
    EXPECT_EQ(log.Count(lf::LogLevel::Error), 0u) << log.Dump();
}

TEST_F(SaveDataTest, ARecordStoredAsAnotherKindOfValueIsKeptAsItWas) {
    struct Case {
        // The raw JSON of the entry as it stands in the store file, where a value is wrapped in an
        // object that names its type.
        const char* entry;
    } cases[] = {{R"({"int":3})"}, {R"({"float":2.5})"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        std::filesystem::remove_all(data.Path());
        // Clearing the folder also removed the folder itself, and an ofstream does not create one.
        std::filesystem::create_directories(data.Path());
        // Written by hand because the entry is a number, not a text. The unnamed stream closes at
        // the end of this statement, so the file is complete before the launch reads it.
        std::ofstream(lf::test::StoreFile(data.Path())) << "{\"GameData\": " << c.entry << "}";
        lf::LogCapture log;
        { auto game = Launch(); }
        EXPECT_EQ(log.Count(lf::LogLevel::Error), 1u) << log.Dump();
        EXPECT_TRUE(log.ContainsText("is a number, not the record's JSON text")) << "expected the problem named, got: " << log.Dump();
        lf::Json store, kept;
        std::string error;
        // The file is parsed and the entries are compared as JSON values, so spacing does not
        // matter, but the type name and the number must both be kept.
        ASSERT_TRUE(lf::JsonReader::Parse(lf::test::ReadFile(lf::test::StoreFile(data.Path())), store, error)) << error;
        ASSERT_TRUE(lf::JsonReader::Parse(c.entry, kept, error));
        // An entry that is absent reads as null here and fails the comparison, with the whole
        // store printed.
        EXPECT_EQ(store.value("GameData.unreadable", lf::Json()), kept)
            << "expected the value kept whole under \"GameData.unreadable\", got the store " << store.dump();
        EXPECT_EQ(StoredString(data.Path(), "GameData").value_or("(none)"), kNewRecord);
    }
}

TEST_F(SaveDataTest, AnotherUnreadableRecordNeverOverwritesOneKeptEarlier) {
    lf::test::WriteStore(data.Path(), {{"GameData", "first broken"}});
    { auto game = Launch(); }
    // The first broken text takes the plain name; the steps after this build on it being there.
    EXPECT_EQ(StoredString(data.Path(), "GameData.unreadable").value_or("(none)"), "first broken");

    lf::test::WriteStore(data.Path(), {{"GameData", "[\"second broken\""}});  // the other entries stay
    { auto game = Launch(); }
    EXPECT_EQ(StoredString(data.Path(), "GameData.unreadable").value_or("(none)"), "first broken")
        << "expected the record kept first left as it was";
    // The numbering begins at 2, as the name without a number counts as the first.
    EXPECT_EQ(StoredString(data.Path(), "GameData.unreadable.2").value_or("(none)"), "[\"second broken\"")
        << "expected the second one under the next name";

    // The next free name is used, whatever is taken.
    lf::test::WriteStore(data.Path(), {{"GameData", "third"}, {"GameData.unreadable.3", "put by hand"}});
    { auto game = Launch(); }
    // By now the plain name and .2 are taken by earlier launches and .3 by hand, so the third text
    // has to go to .4. An entry the game did not write itself is respected in the same way.
    EXPECT_EQ(StoredString(data.Path(), "GameData.unreadable.3").value_or("(none)"), "put by hand");
    EXPECT_EQ(StoredString(data.Path(), "GameData.unreadable.4").value_or("(none)"), "third");
    // However many texts are kept aside, the record in use stays under its own key and starts
    // anew.
    EXPECT_EQ(StoredString(data.Path(), "GameData").value_or("(none)"), kNewRecord);
}

}  // namespace
