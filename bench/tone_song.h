// A test assets folder for measuring how far apart a song's two tracks start: the shipped
// scenes and panels, and a catalogue of one song (besides the tutorial) whose tracks are silent
// but for one tone burst each, at the same sample: 1 kHz on the instrumental, 3 kHz on the vocals
// (both channels of each), at the rate the output mixes at, so that the mix holds both and each
// can be told apart by its pitch. Its chart's notes come after the bursts.
#pragma once
#include <filesystem>
#include <string>

namespace bench {

class ToneSong {
public:
    static constexpr int kRate = 48000;
    static constexpr double kBurstAt = 0.5;  // seconds into the tracks
    static constexpr double kBurstSeconds = 0.2;
    static constexpr double kInstrumentalHz = 1000;
    static constexpr double kVocalHz = 3000;
    static constexpr float kLevel = 0.4f;  // each; the two together stay below full scale

    // The burst's samples (a sine from phase 0 at the burst's first sample, silence elsewhere),
    // `frames` of one channel.
    static void Burst(double hz, float* out, long frames);
    // Writes the folder into `dir`; false with the reason.
    static bool Write(const std::filesystem::path& dir, std::string& error);
};

}  // namespace bench
