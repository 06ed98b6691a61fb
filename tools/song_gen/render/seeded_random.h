// The renderers' random numbers (jitter, shimmer, breath): SplitMix64, so that one seed gives
// the same numbers with every compiler and library (the standard distributions do not promise it).
#pragma once
#include <cstdint>

namespace songgen {

class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // In [-1, 1).
    double Signed() { return 2.0 * Uniform() - 1.0; }

    // A seed of its own for each use of one song seed: the same (seed, salt) gives the same value.
    static uint64_t Mix(uint64_t seed, uint64_t salt) { return SeededRandom(seed ^ (salt * 0xD6E8FEB86659FD93ull)).Next(); }

private:
    uint64_t state_;
};

}  // namespace songgen
