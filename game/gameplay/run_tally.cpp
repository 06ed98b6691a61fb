/*
 * Counts catches and misses and keeps the longest unbroken streak of catches.
 */
#include "game/gameplay/run_tally.h"

#include <algorithm>

void RunTally::Catch(bool perfect) {
    (perfect ? perfect_ : good_) += 1;
    streak_ += 1;
    longest_ = std::max(longest_, streak_);
}

void RunTally::Miss() {
    misses_ += 1;
    streak_ = 0;
}

// Notes never judged count as missed: of 100 notes with 80 caught and 5 missed, the result is 20.
int32_t RunTally::Missed(int32_t notes) const { return std::max(misses_, notes - perfect_ - good_); }
