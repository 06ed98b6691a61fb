// Brings a rendered track to the level the game plays it at: its loud passages to a set RMS,
// never past a peak ceiling, so that songs sound equally loud and never clip after encoding.
#pragma once
#include <vector>

namespace songgen {

class Level {
public:
    // Scales interleaved stereo `samples` so that the RMS of its sounding 50 ms blocks (those
    // within 40 dB of the loudest) is `rmsDb` dBFS, or less when the peak would pass `peakDb`.
    // Silence stays as it is.
    static void Normalise(std::vector<float>& samples, int rate, double rmsDb, double peakDb);

    // Fades the first `inSeconds` and the last `outSeconds` (raised cosine), so that nothing clicks.
    static void FadeEnds(std::vector<float>& samples, int rate, double inSeconds, double outSeconds);
};

}  // namespace songgen
