#include "game/util/random_value.h"

#include "engine/math/random.h"

float RandomValue::GetValue() const {
    if (max < min) return lf::Random::Range(max, min);
    return lf::Random::Range(min, max);
}
