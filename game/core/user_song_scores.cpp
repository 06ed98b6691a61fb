/*
 * Keeps the best score for each song folder and difficulty in one JSON section of the preference
 * store. Best and Record both reach that section through the current world's state, so without a
 * world Best gives 0 and Record keeps nothing. Mend is handed to the section to take out values of
 * the wrong shape, and Best relies on it: it converts what it finds without checking the type
 * again.
 */
#include "game/core/user_song_scores.h"

#include <limits>
#include <vector>

#include "engine/object/world.h"
#include "game/core/stored_section.h"

namespace {

bool IsScore(const lf::Json& v) {
    // Compared at 64 bits: 4294967296 is refused here, where a cast to int32_t would turn it into
    // 0.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    if (v.is_number_integer()) return v.get<int64_t>() >= 0 && v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    return false;
}

// Each song an object of difficulties, each a whole number of points; what does not read is
// taken out, other keys are left as they are.
void Mend(lf::Json& root, std::vector<std::string>& problems) {
    for (auto song = root.begin(); song != root.end();) {
        const std::string at = "/" + lf::JsonPointerStep(song.key());
        if (!song->is_object()) {
            problems.push_back(at + ": expected an object of difficulties, got " + lf::JsonGot(*song));
            // The erase gives the next song, so the loop must not step again; `at` was built
            // before it, while the key could still be read.
            song = root.erase(song);
            continue;
        }
        for (const auto& entry : lf::EnumTraits<Difficult>::entries) {
            auto score = song->find(std::string(entry.name));
            if (score == song->end() || IsScore(*score)) continue;
            problems.push_back(at + "/" + std::string(entry.name) + ": expected a whole number of points from 0 to 2147483647, got " +
                               lf::JsonGot(*score));
            // The loop walks the difficulty names, not the song's own keys, so this erase upsets
            // no iterator still in use.
            song->erase(score);
        }
        ++song;
    }
}

struct ScoresSlot {
    StoredSection section{UserSongScores::kKey, &Mend};
};

}  // namespace

StoredSection* UserSongScores::Section() {
    lf::World* world = lf::World::Current();
    return world ? &world->State<ScoresSlot>().section : nullptr;
}

int32_t UserSongScores::Best(const std::string& folder, Difficult diff) {
    StoredSection* section = Section();
    if (!section) return 0;
    const lf::Json& root = section->Root();
    auto song = root.find(folder);
    if (song == root.end()) return 0;
    auto score = song->find(std::string(lf::EnumName(diff)));
    return score == song->end() ? 0 : score->get<int32_t>();
}

bool UserSongScores::Record(const std::string& folder, Difficult diff, int32_t score) {
    StoredSection* section = Section();
    // Only a higher score counts: with 3000 stored, 3000 returns false and 3001 is written. A
    // missing entry reads as 0, so a first score of 0 is not stored.
    if (!section || score <= Best(folder, diff)) return false;
    section->Root()[folder][std::string(lf::EnumName(diff))] = score;
    section->Put();
    return true;
}
