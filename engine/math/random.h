// The engine's shared random generator: one stream for the whole run, seeded once
// (by --seed in the driver) so that a run is reproducible.
#pragma once
#include <cstdint>
#include <random>

namespace lf {

class Random {
public:
    static void Seed(uint64_t seed);
    // A whole number in [min, maxExclusive).
    static int Range(int min, int maxExclusive);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);

private:
    static std::mt19937_64& Engine();
};

}  // namespace lf
