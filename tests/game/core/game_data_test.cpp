// Tests of the player record on its own: the new record's shape and stored text, and the
// readers and writers used with lists shorter than the catalogue (a record made when the
// catalogue was smaller): reading past the end gives locked and 0, writing grows the list.
#include "game/core/game_data.h"

#include <gtest/gtest.h>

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

TEST(GameDataTest, DifficultiesSelectTheirOwnLists) {
    GameData d;
    struct Case {
        Difficult diff;
        std::vector<int32_t>* story;
        std::vector<int32_t>* free;
    } cases[] = {
        {Difficult::EASY, &d.ListScoreStoryEasy, &d.ListScoreFreeEasy},
        {Difficult::NORMAL, &d.ListScoreStoryNormal, &d.ListScoreFreeNormal},
        {Difficult::HARD, &d.ListScoreStoryHard, &d.ListScoreFreeHard},
    };
    const GameData& constD = d;
    for (const Case& c : cases) {
        const char* name = lf::EnumName(c.diff).data();
        EXPECT_EQ(&d.StoryScores(c.diff), c.story) << "expected the Story list of " << name;
        EXPECT_EQ(&d.FreeScores(c.diff), c.free) << "expected the Free play list of " << name;
        EXPECT_EQ(&constD.StoryScores(c.diff), c.story) << name;
        EXPECT_EQ(&constD.FreeScores(c.diff), c.free) << name;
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
