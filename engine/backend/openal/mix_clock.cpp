#include "engine/backend/openal/mix_clock.h"

#include <algorithm>

namespace lf {

void MixClock::Observe(int64_t deviceNs, int64_t hostNs) {
    const int64_t lag = hostNs - deviceNs;
    constexpr int64_t kSlotNs = kWindowNs / static_cast<int64_t>(kSlots);
    Slot* slot = &slots_[current_];
    if (!slot->used || hostNs - slot->start >= kSlotNs) {
        // A new slot takes the place of the oldest, and what it held leaves the window.
        if (slot->used) current_ = (current_ + 1) % kSlots;
        slot = &slots_[current_];
        *slot = Slot{hostNs, lag, true};
    } else {
        slot->minLag = std::min(slot->minLag, lag);
    }
    known_ = true;
    lag_ = slot->minLag;
    for (const Slot& s : slots_)
        if (s.used && hostNs - s.start < kWindowNs) lag_ = std::min(lag_, s.minLag);
}

}  // namespace lf
