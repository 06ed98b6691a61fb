// An audio clip named by its file below the assets folder, or by a file of its own elsewhere
// (the player's own songs, in the data folder). Its sound data are read when first asked for
// (by the audio system), not when the catalogue that names it is read.
#pragma once
#include <filesystem>
#include <string>

namespace lf {

struct AudioClip {
    std::string path;  // below the assets folder, e.g. "audio/pulse_runner_inst.ogg"
    std::string name;  // the file name without folder and extension
    std::filesystem::path file;  // when set, the clip's own file, read in place of `path`'s
};

}  // namespace lf
