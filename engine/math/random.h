// A random stream: one per run (a service of its world), seeded once at the start of the run
// (by --seed in the driver) so that a run is reproducible.
#pragma once
#include <cstdint>
#include <random>

namespace lf {

class Random {
public:
    explicit Random(uint64_t seed = 5489u) : engine_(seed) {}

    void Seed(uint64_t seed) { engine_.seed(seed); }
    // A whole number in [min, maxExclusive).
    int Range(int min, int maxExclusive);
    // A float in [min, max], both ends included.
    float Range(float min, float max);

private:
    std::mt19937_64 engine_;
};

}  // namespace lf
