// The persisted player record: gold, the Free play unlocks and the best scores. Its stored
// form is one JSON object with the fields' names as keys, in this order, then any keys this
// version does not know, as they were stored. Lists made when the catalogue was smaller stay
// as stored: reading past the end gives "locked" and 0, and every write grows the list with
// those values first.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/json_record.h"
#include "game/core/difficult.h"

class GameData {
public:
    int32_t Gold = 0;
    std::vector<bool> ListUnlockSong;
    std::vector<int32_t> ListScoreStoryEasy;
    std::vector<int32_t> ListScoreStoryNormal;
    std::vector<int32_t> ListScoreStoryHard;
    std::vector<int32_t> ListScoreFreeEasy;
    std::vector<int32_t> ListScoreFreeNormal;
    std::vector<int32_t> ListScoreFreeHard;
    // Keys of the stored record that no field names, kept so that a save writes them back.
    lf::Json OtherKeys = lf::Json::object();

    static void Fields(lf::FieldsOf<GameData>& f) {
        f("Gold", &GameData::Gold);
        f("ListUnlockSong", &GameData::ListUnlockSong);
        f("ListScoreStoryEasy", &GameData::ListScoreStoryEasy);
        f("ListScoreStoryNormal", &GameData::ListScoreStoryNormal);
        f("ListScoreStoryHard", &GameData::ListScoreStoryHard);
        f("ListScoreFreeEasy", &GameData::ListScoreFreeEasy);
        f("ListScoreFreeNormal", &GameData::ListScoreFreeNormal);
        f("ListScoreFreeHard", &GameData::ListScoreFreeHard);
        f.Rest(&GameData::OtherKeys);
    }

    // A new player's record for a catalogue of `songCount` songs: song 0 unlocked, no scores.
    static GameData NewRecord(int songCount);

    // Sets negative gold and negative scores to 0, which a record never holds (its writers
    // only add to gold and keep scores of at least 0): one line per value mended, naming it as a
    // JSON pointer, "/ListScoreFreeEasy/2: expected a whole number from 0 to 2147483647, got -4".
    std::vector<std::string> MendNegatives();

    // Adds (or, negative, takes away) gold, held to 0 .. the largest 32-bit number instead of
    // overflowing.
    void AddGold(int64_t amount);

    bool IsUnlocked(int song) const;
    void SetUnlocked(int song, bool unlocked);

    std::vector<int32_t>& StoryScores(Difficult diff);
    const std::vector<int32_t>& StoryScores(Difficult diff) const;
    std::vector<int32_t>& FreeScores(Difficult diff);
    const std::vector<int32_t>& FreeScores(Difficult diff) const;
    // Entry `index` of a score list; 0 past the end.
    static int32_t ScoreAt(const std::vector<int32_t>& list, int index);
    // Sets entry `index`, growing the list with zeros as needed.
    static void SetScoreAt(std::vector<int32_t>& list, int index, int32_t score);
};
