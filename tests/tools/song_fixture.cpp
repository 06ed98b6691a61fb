/*
 * Finds the JSON song descriptions under the source root, sorts their paths because a directory
 * iterator promises no order, then reads and composes each in turn. The work runs on the first
 * call to ShippedSongs, and later calls return the same vector.
 */
#include "tests/tools/song_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tools/song_gen/compose/composer.h"

namespace lf::test {

std::filesystem::path SongDescriptionFolder() { return std::filesystem::path(LANEFALL_SOURCE_DIR) / "tools/song_gen/songs"; }

const std::vector<ShippedSong>& ShippedSongs() {
    static const std::vector<ShippedSong> songs = [] {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(SongDescriptionFolder()))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        std::vector<ShippedSong> out;
        for (const auto& f : files) {
            songgen::SongDescription d;
            std::string error;
            if (!songgen::ReadDescription(f, d, error)) {
                ADD_FAILURE() << error;
                // A refused file is left out, and the rest are still composed.
                continue;
            }
            out.push_back({f, songgen::Compose(d)});
        }
        return out;
    }();
    return songs;
}

}  // namespace lf::test
