/*
 * Puts the two ends in order before drawing, so min 5 and max 2 draw from 2 to 5, or give 2
 * without a random stream.
 */
#include "game/util/random_value.h"

#include "engine/math/random.h"
#include "engine/object/world.h"

float RandomValue::GetValue() const {
    lf::World* world = lf::World::Current();
    lf::Random* random = world ? world->Get<lf::Random>() : nullptr;
    const float lo = max < min ? max : min, hi = max < min ? min : max;
    return random ? random->Range(lo, hi) : lo;
}
