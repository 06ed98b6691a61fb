/*
 * Builds, mends and edits the player record in memory; nothing here writes to the store. Score
 * lists are picked by difficulty and then read or written by song or chapter index through ScoreAt
 * and SetScoreAt. Reads outside a list give a default, writes past its end grow it, and writes at
 * a negative index are ignored, so a record made for a smaller catalogue keeps working.
 */
#include "game/core/game_data.h"

#include <algorithm>
#include <limits>
#include <utility>

GameData GameData::NewRecord(int songCount) {
    GameData d;
    for (int i = 0; i < songCount; ++i) {
        d.ListUnlockSong.push_back(false);
        d.ListScoreStoryEasy.push_back(0);
        d.ListScoreStoryNormal.push_back(0);
        d.ListScoreStoryHard.push_back(0);
        d.ListScoreFreeEasy.push_back(0);
        d.ListScoreFreeNormal.push_back(0);
        d.ListScoreFreeHard.push_back(0);
    }
    // A count of 0 or less leaves the lists empty, and then there is no entry 0 to unlock.
    if (!d.ListUnlockSong.empty()) d.ListUnlockSong[0] = true;
    return d;
}

std::vector<std::string> GameData::MendNegatives() {
    std::vector<std::string> mended;
    auto mend = [&mended](int32_t& value, const std::string& pointer) {
        if (value >= 0) return;
        mended.push_back(pointer + ": expected a whole number from 0 to " +
                         std::to_string(std::numeric_limits<int32_t>::max()) + ", got " + std::to_string(value));
        value = 0;
    };
    mend(Gold, "/Gold");
    // Holds pointers to this record's own lists, so that mending changes the record and not
    // copies.
    const std::pair<const char*, std::vector<int32_t>*> lists[] = {
        {"ListScoreStoryEasy", &ListScoreStoryEasy}, {"ListScoreStoryNormal", &ListScoreStoryNormal},
        {"ListScoreStoryHard", &ListScoreStoryHard}, {"ListScoreFreeEasy", &ListScoreFreeEasy},
        {"ListScoreFreeNormal", &ListScoreFreeNormal}, {"ListScoreFreeHard", &ListScoreFreeHard},
    };
    for (const auto& [name, list] : lists) {
        for (size_t i = 0; i < list->size(); ++i) mend((*list)[i], "/" + std::string(name) + "/" + std::to_string(i));
    }
    return mended;
}

void GameData::AddGold(int64_t amount) {
    // The sum is taken in 64 bits so that it can pass the 32-bit range before being clamped:
    // 2147483647 plus 1 stays 2147483647, and 50 with -80 gives -30, stored as 0.
    const int64_t sum = static_cast<int64_t>(Gold) + amount;
    Gold = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

bool GameData::IsUnlocked(int song) const {
    return song >= 0 && static_cast<size_t>(song) < ListUnlockSong.size() && ListUnlockSong[static_cast<size_t>(song)];
}

void GameData::SetUnlocked(int song, bool unlocked) {
    if (song < 0) return;
    // Unlocking song 4 in a list of 2 makes it 5 long, with songs 2 and 3 locked. Locking a song
    // past the end grows the list as well.
    if (static_cast<size_t>(song) >= ListUnlockSong.size()) ListUnlockSong.resize(static_cast<size_t>(song) + 1, false);
    ListUnlockSong[static_cast<size_t>(song)] = unlocked;
}

std::vector<int32_t>& GameData::StoryScores(Difficult diff) {
    return diff == Difficult::HARD ? ListScoreStoryHard : diff == Difficult::NORMAL ? ListScoreStoryNormal : ListScoreStoryEasy;
}
const std::vector<int32_t>& GameData::StoryScores(Difficult diff) const {
    // Casting const away is only for reusing the other overload, which picks a list and changes
    // nothing; the result is const again.
    return const_cast<GameData*>(this)->StoryScores(diff);
}
std::vector<int32_t>& GameData::FreeScores(Difficult diff) {
    return diff == Difficult::HARD ? ListScoreFreeHard : diff == Difficult::NORMAL ? ListScoreFreeNormal : ListScoreFreeEasy;
}
const std::vector<int32_t>& GameData::FreeScores(Difficult diff) const {
    return const_cast<GameData*>(this)->FreeScores(diff);
}

int32_t GameData::ScoreAt(const std::vector<int32_t>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : 0;
}

void GameData::SetScoreAt(std::vector<int32_t>& list, int index, int32_t score) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= list.size()) list.resize(static_cast<size_t>(index) + 1, 0);
    list[static_cast<size_t>(index)] = score;
}
