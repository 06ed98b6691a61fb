/*
 * Advances three time lines by one frame in whole ticks, carrying the fractions over, and reads
 * them back by name.
 */
#include "engine/time/game_clock.h"

#include <algorithm>
#include <cmath>

namespace lf {

int64_t GameClock::ToTicks(double seconds) { return static_cast<int64_t>(std::llround(seconds * kTicksPerSecond)); }

void GameClock::Advance(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    double real = realSeconds * kTicksPerSecond + realRemainder_;
    // Three frames of 416.67 ticks (144 per second) give 416, 417 and 417 through the carry, 1250
    // in all. The 1e-9 keeps a sum that rounding left just below a whole tick from losing it.
    realDeltaTicks_ = static_cast<int64_t>(std::floor(real + 1e-9));
    realRemainder_ = real - static_cast<double>(realDeltaTicks_);
    realTicks_ += realDeltaTicks_;

    double capped = std::min(realSeconds, static_cast<double>(maxDelta_));
    double scaled = capped * timeScale_ * kTicksPerSecond + scaledRemainder_;
    deltaTicks_ = static_cast<int64_t>(std::floor(scaled + 1e-9));
    scaledRemainder_ = scaled - static_cast<double>(deltaTicks_);
    if (timeScale_ == 0) scaledRemainder_ = 0;
    scaledTicks_ += deltaTicks_;
    // Play time takes the scaled and capped delta, so the time scale slows it too.
    playDeltaTicks_ = playPaused_ ? 0 : deltaTicks_;
    playTicks_ += playDeltaTicks_;
    ++frameCount_;
}

int64_t GameClock::Ticks(TimeLine line) const {
    switch (line) {
        case TimeLine::Real: return realTicks_;
        case TimeLine::Play: return playTicks_;
        default: return scaledTicks_;
    }
}

int64_t GameClock::DeltaTicks(TimeLine line) const {
    switch (line) {
        case TimeLine::Real: return realDeltaTicks_;
        case TimeLine::Play: return playDeltaTicks_;
        default: return deltaTicks_;
    }
}

}  // namespace lf
