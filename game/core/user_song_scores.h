// The best scores of the player's own songs, kept under "UserSongs" in the preference store by
// the song's folder name, never in the record's score lists (whose places are the catalogue's):
//   {"my_song": {"EASY": 12500, "HARD": 3000}}
// Keys the game does not know are kept as they are.
#pragma once
#include <cstdint>
#include <string>

#include "game/core/difficult.h"

class StoredSection;

class UserSongScores {
public:
    static constexpr const char* kKey = "UserSongs";

    // 0 when nothing (or nothing readable) is stored.
    static int32_t Best(const std::string& folder, Difficult diff);
    // Keeps `score` when it beats the stored best; true when it did. The store holds it from
    // then on, and its next save writes it.
    static bool Record(const std::string& folder, Difficult diff, int32_t score);

private:
    // The section of the current run; null outside a run.
    static StoredSection* Section();
};
