// The song descriptions of the source tree (tools/song_gen/songs), read and composed once per
// test program, for the tests of the composer, its charts and the catalogue that names them.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tools/song_gen/score.h"

namespace lf::test {

struct ShippedSong {
    std::filesystem::path file;
    songgen::Score score;  // its description is the file's
};

// The folder of the descriptions.
std::filesystem::path SongDescriptionFolder();
// Every shipped song, composed, in file name order; a description that cannot be read fails
// the calling test with its message.
const std::vector<ShippedSong>& ShippedSongs();

}  // namespace lf::test
