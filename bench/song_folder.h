// A test assets folder of one song of its own making, for the benchmarks that measure the sound
// path: the shipped scenes, panels and art linked in, and a catalogue of two songs ("Warm Up",
// in the tutorial's place, and the song measured) that both play FOLDER/inst.wav and
// FOLDER/voice.wav, each with a chart a difficulty.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/json/json_codec.h"

namespace bench {

class SongFolder {
public:
    // A song's chart at a difficulty ("EASY", ...), as the catalogue's charts are written.
    using ChartOf = std::function<lf::Json(const std::string& song, const char* diff)>;

    // Writes the folder into `dir`, its songs' tracks still to come (`dir`/`folder` is made for
    // them); false with the reason.
    static bool Write(const std::filesystem::path& dir, const std::string& folder, const std::string& song,
                      const ChartOf& chart, std::string& error);
    // A stereo WAV of 32-bit floats, `stereo` interleaved; false with the reason.
    static bool WriteWav(const std::filesystem::path& file, int rate, const std::vector<float>& stereo, std::string& error);
};

}  // namespace bench
