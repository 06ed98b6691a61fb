// A song's description (tools/song_gen/songs/NAME.json), read as song_gen reads it before it
// composes.
#include "tests/fuzz/fuzz_target.h"
#include "tools/song_gen/compose/composer.h"

LANEFALL_FUZZ_TARGET(song_description) {
    lf::fuzz::QuietLog();
    const std::filesystem::path file = lf::fuzz::Scratch() / "songs" / "fuzz_song.json";
    // ReadDescription takes a path, not bytes, so the input has to be on disk before the call.
    lf::fuzz::WriteFile(file, lf::fuzz::Text(data, size));
    songgen::SongDescription description;
    std::string error;
    // A refusal is a valid outcome, provided its message holds the whole path; a description that
    // is taken gets no further check.
    if (!songgen::ReadDescription(file, description, error)) {
        lf::fuzz::Expect(error.find(file.string()) != std::string::npos, "a refused description's message does not name it: " + error);
    }
    return 0;
}
