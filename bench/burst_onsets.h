// Where two tone bursts of different pitch begin in one channel of a recording, to a fraction of
// a sample, each burst a sine that starts at phase 0 and holds its level for at least 20 ms.
// Each pitch is taken out by demodulating at it and averaging over 1 ms and then 10 ms (every
// other tone of the pair, and the images, fall on the averages' zeros), which places each onset
// to a few samples; the phase of each burst once both are steady (a DFT bin over whole periods of
// both, as Goertzel's) places it within its period exactly; and the period it begins in is the one
// whose pair of bursts, modelled from those phases and levels, leaves the least of the recording
// unexplained around the onsets.
#pragma once
#include <vector>

namespace bench {

struct BurstOnsets {
    double a = -1, b = -1;  // samples; -1 when a burst is not found

    // From sample `from` on. `hzA` and `hzB` must be whole multiples of rate / 480 with their sum
    // and difference multiples of rate / 24 (1 and 3 kHz at 48 kHz).
    static BurstOnsets Find(const std::vector<float>& samples, int rate, double hzA, double hzB, long from);
};

}  // namespace bench
