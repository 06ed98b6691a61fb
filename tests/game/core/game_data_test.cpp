// Tests of the player record on its own: the new record's shape and stored text, each
// difficulty's own score lists, and the
// readers and writers used with lists shorter than the catalogue (a record made when the
// catalogue was smaller): reading past the end gives locked and 0, writing grows the list.
#include "game/core/game_data.h"
#include "engine/io/json_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_record.h"

namespace {

TEST(GameDataTest, NewRecordHasSongZeroUnlockedAndOneEntryPerSong) {
    GameData d = GameData::NewRecord(3);
    EXPECT_EQ(lf::ToJsonText(d),
              R"({"Gold":0,"ListUnlockSong":[true,false,false],"ListScoreStoryEasy":[0,0,0],)"
              R"("ListScoreStoryNormal":[0,0,0],"ListScoreStoryHard":[0,0,0],"ListScoreFreeEasy":[0,0,0],)"
              R"("ListScoreFreeNormal":[0,0,0],"ListScoreFreeHard":[0,0,0]})");
    EXPECT_EQ(lf::ToJsonText(GameData{}),
              R"({"Gold":0,"ListUnlockSong":[],"ListScoreStoryEasy":[],"ListScoreStoryNormal":[],)"
              R"("ListScoreStoryHard":[],"ListScoreFreeEasy":[],"ListScoreFreeNormal":[],"ListScoreFreeHard":[]})")
        << "expected a constructed record to hold gold 0 and seven empty lists";
    EXPECT_TRUE(GameData::NewRecord(1).IsUnlocked(0));
}

TEST(GameDataTest, EachDifficultyKeepsItsOwnStoryAndFreePlayScores) {
    // A score written through each accessor lands under its own key of the stored record and
    // nowhere else, reads back through the const accessors, and survives a save and a load.
    struct Case {
        Difficult diff;
        int32_t story;
        int32_t free;
    } cases[] = {{Difficult::EASY, 11, 21}, {Difficult::NORMAL, 12, 22}, {Difficult::HARD, 13, 23}};
    GameData d;
    for (const Case& c : cases) {
        GameData::SetScoreAt(d.StoryScores(c.diff), 1, c.story);
        GameData::SetScoreAt(d.FreeScores(c.diff), 0, c.free);
    }
    const std::string stored = lf::ToJsonText(d);
    EXPECT_EQ(stored, R"({"Gold":0,"ListUnlockSong":[],"ListScoreStoryEasy":[0,11],"ListScoreStoryNormal":[0,12],)"
                      R"("ListScoreStoryHard":[0,13],"ListScoreFreeEasy":[21],"ListScoreFreeNormal":[22],)"
                      R"("ListScoreFreeHard":[23]})");

    GameData loaded;
    std::string error;
    ASSERT_TRUE(lf::JsonReader::ParseAs(stored, loaded, error)) << error;
    for (const GameData* record : {&d, &loaded}) {
        const GameData& r = *record;
        const char* which = record == &d ? "written" : "loaded";
        for (const Case& c : cases) {
            std::string_view diff = lf::EnumName(c.diff);
            EXPECT_EQ(r.StoryScores(c.diff), (std::vector<int32_t>{0, c.story}))
                << which << " record, Story " << diff << ": expected [0, " << c.story << "]";
            EXPECT_EQ(GameData::ScoreAt(r.FreeScores(c.diff), 0), c.free)
                << which << " record, Free play " << diff << ": expected " << c.free << ", got "
                << GameData::ScoreAt(r.FreeScores(c.diff), 0);
        }
    }
}

TEST(GameDataTest, ShortListsReadAsLockedAndZeroAndGrowWhenWritten) {
    GameData d;
    d.ListUnlockSong = {true, true};
    d.ListScoreFreeHard = {700, 800};

    struct Read {
        int index;
        bool unlocked;
        int32_t score;
    } reads[] = {{0, true, 700}, {1, true, 800}, {2, false, 0}, {9, false, 0}, {-1, false, 0}};
    for (const Read& r : reads) {
        EXPECT_EQ(d.IsUnlocked(r.index), r.unlocked)
            << "song " << r.index << ": expected " << (r.unlocked ? "unlocked" : "locked") << ", got "
            << (d.IsUnlocked(r.index) ? "unlocked" : "locked");
        EXPECT_EQ(GameData::ScoreAt(d.ListScoreFreeHard, r.index), r.score) << "score " << r.index;
    }
    EXPECT_EQ(d.ListUnlockSong.size(), 2u) << "expected reading past the end to leave the list as it was";

    d.SetUnlocked(3, true);
    EXPECT_EQ(d.ListUnlockSong, (std::vector<bool>{true, true, false, true}))
        << "expected the list grown with locked entries up to song 3";
    d.SetUnlocked(0, false);
    EXPECT_FALSE(d.IsUnlocked(0));

    GameData::SetScoreAt(d.ListScoreFreeHard, 4, 1234);
    EXPECT_EQ(d.ListScoreFreeHard, (std::vector<int32_t>{700, 800, 0, 0, 1234}));
    GameData::SetScoreAt(d.ListScoreFreeHard, 1, 5);
    EXPECT_EQ(d.ListScoreFreeHard[1], 5);

    // Negative indices never write.
    d.SetUnlocked(-1, true);
    GameData::SetScoreAt(d.ListScoreFreeHard, -2, 9);
    EXPECT_EQ(d.ListUnlockSong.size(), 4u);
    EXPECT_EQ(d.ListScoreFreeHard.size(), 5u);
}

}  // namespace
