// The composer: a song's description read from its file, and the score composed from it (the
// instrumental's parts, the sung notes and the three source charts). The same description
// always gives the same score.
#pragma once
#include <filesystem>
#include <string>

#include "tools/song_gen/score.h"

namespace songgen {

// Reads a song description (JSON: id, name, bpm, key, minor, length, style, seed, tutorial).
// False with `error` naming the file and the field that is missing or wrong.
bool ReadDescription(const std::filesystem::path& file, SongDescription& out, std::string& error);

Score Compose(const SongDescription& description);

}  // namespace songgen
