// An audio clip named by its file below the assets folder. Its sound data are read when
// first asked for (by the audio system), not when the catalogue that names it is read.
#pragma once
#include <string>

namespace lf {

struct AudioClip {
    std::string path;  // below the assets folder, e.g. "audio/pulse_runner_inst.ogg"
    std::string name;  // the file name without folder and extension
};

}  // namespace lf
