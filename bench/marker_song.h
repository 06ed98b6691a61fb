// A test assets folder for measuring the sound path: the shipped scenes and panels, and a
// catalogue of one song (besides the tutorial) whose two tracks carry markers: a click on every
// beat in both, the instrumental only in the left channel and the vocals only in the right, at
// the rate the output mixes at, and a chart with a player note on every click.
#pragma once
#include <filesystem>
#include <string>

namespace bench {

class MarkerSong {
public:
    static constexpr int kRate = 48000;
    static constexpr double kFirstClick = 1.0;  // seconds into the tracks
    static constexpr double kBeat = 0.5;
    static constexpr int kClicks = 36;
    static constexpr int kClickSamples = 48;
    static constexpr float kClickLevel = 0.9f;  // above anything else the game plays

    // Writes the folder into `dir`; false with the reason.
    static bool Write(const std::filesystem::path& dir, std::string& error);
};

}  // namespace bench
