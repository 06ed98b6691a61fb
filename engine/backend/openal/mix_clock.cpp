#include "engine/backend/openal/mix_clock.h"

#include <algorithm>

namespace lf {

void MixClock::Observe(int64_t deviceNs, int64_t hostNs) {
    // The mix that set the clock came at or before this poll, and, when the clock moved since
    // the last poll, after that one.
    const int64_t upper = hostNs - deviceNs;
    const bool moved = known_ && deviceNs != lastDevice_ && hostNs >= lastHost_;
    const int64_t lower = lastHost_ - deviceNs;
    constexpr int64_t kSlotNs = kWindowNs / static_cast<int64_t>(kSlots);
    Slot* slot = &slots_[current_];
    if (!slot->used || hostNs - slot->start >= kSlotNs) {
        // A new slot takes the place of the oldest, and what it held leaves the window.
        if (slot->used) current_ = (current_ + 1) % kSlots;
        slot = &slots_[current_];
        *slot = Slot{hostNs, lower, upper, moved, true};
    } else {
        slot->earliestSeen = std::min(slot->earliestSeen, upper);
        if (moved) {
            slot->latestBefore = slot->hasBefore ? std::max(slot->latestBefore, lower) : lower;
            slot->hasBefore = true;
        }
    }
    lastDevice_ = deviceNs;
    lastHost_ = hostNs;
    known_ = true;
    Recompute(hostNs);
}

void MixClock::Recompute(int64_t hostNs) {
    int64_t upper = slots_[current_].earliestSeen;
    int64_t lower = 0;
    bool hasLower = false;
    for (const Slot& s : slots_) {
        if (!s.used || hostNs - s.start >= kWindowNs) continue;
        upper = std::min(upper, s.earliestSeen);
        if (s.hasBefore) {
            lower = hasLower ? std::max(lower, s.latestBefore) : s.latestBefore;
            hasLower = true;
        }
    }
    // Between the brackets (which may cross a little when the clocks drift within the window).
    lag_ = hasLower ? lower + (upper - lower) / 2 : upper;
}

}  // namespace lf
