#include "engine/backend/frame_pacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace lf {

FramePacer::FramePacer(Clock& clock) : clock_(clock) { last_ = clock_.Now(); }

void FramePacer::SetDisplay(bool vsync, int refreshRate) {
    vsync_ = vsync;
    refreshRate_ = refreshRate;
}

bool FramePacer::DisplayPaces(int targetFrameRate) const {
    // A faster display would run the game faster than its rate; an unknown one is not trusted.
    return vsync_ && refreshRate_ > 0 && refreshRate_ <= targetFrameRate + 1;
}

void FramePacer::Wait(int targetFrameRate) {
    lastSlept_ = lastSpun_ = 0;
    const int64_t now = clock_.Now();
    if (targetFrameRate <= 0) {
        last_ = now;
        due_ = 0;
        return;
    }
    const int64_t period = 1'000'000'000 / targetFrameRate;
    if (DisplayPaces(targetFrameRate)) {
        due_ = 0;
        // Presenting has waited for the display. Some drivers claim vsync and do not wait (or
        // stop waiting while the window is hidden): only a frame plainly too early is held back.
        if (now - last_ >= period * 3 / 4) {
            last_ = now;
            return;
        }
        WaitUntil(last_ + period);
    } else if (due_ == 0 || now > due_ + period) {
        // The first frame, or one more than a frame late: the beat starts again from now rather
        // than running frames back to back to catch up.
        due_ = now + period;
        last_ = now;
        return;
    } else {
        WaitUntil(due_);
        due_ += period;
    }
    last_ = clock_.Now();
}

void FramePacer::WaitUntil(int64_t due) {
    for (;;) {
        int64_t now = clock_.Now();
        const int64_t left = due - now;
        if (left <= 0) return;
        if (left > margin_) {
            const int64_t sleep = left - margin_;
            clock_.SleepFor(sleep);
            const int64_t woke = clock_.Now();
            lastSlept_ += woke - now;
            // Wake earlier next time by about as late as this sleep woke, plus a cushion.
            const int64_t late = std::max<int64_t>(woke - now - sleep, 0);
            margin_ = std::clamp(margin_ + (late + kCushionNs - margin_) / 8, kCushionNs, kMaxSpinNs);
            continue;
        }
        const int64_t spinStart = now;
        while (now < due) now = clock_.Now();
        lastSpun_ += now - spinStart;
        return;
    }
}

int64_t SteadyPacerClock::Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SteadyPacerClock::SleepFor(int64_t nanoseconds) {
    std::this_thread::sleep_for(std::chrono::nanoseconds(nanoseconds));
}

}  // namespace lf
