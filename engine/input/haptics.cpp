/*
 * Numbers each rumble request, so identical ones differ, and forwards it unchanged.
 */
#include "engine/input/haptics.h"

#include "engine/backend/backend.h"

namespace lf {

void Haptics::Rumble(float low, float high, uint32_t durationMs) {
    last_ = {low, high, durationMs, last_.count + 1};
    backend_.Rumble(low, high, durationMs);
}

}  // namespace lf
