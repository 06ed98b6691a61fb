#include "engine/math/random.h"

#include <cmath>

namespace lf {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(engine_);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // uniform_real_distribution is half-open; widen by one ulp so that max is reachable.
    std::uniform_real_distribution<float> d(min, std::nextafter(max, max + 1.0f));
    float v = d(engine_);
    return v > max ? max : v;
}

}  // namespace lf
