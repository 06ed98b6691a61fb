#include "engine/backend/frame_pacer.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace lf {

void FramePacer::RecentMedian::Add(int64_t value) {
    values_[static_cast<size_t>(next_)] = value;
    next_ = (next_ + 1) % kSize;
    count_ = std::min(count_ + 1, kSize);
}

int64_t FramePacer::RecentMedian::Median() const {
    if (count_ == 0) return 0;
    std::array<int64_t, kSize> sorted = values_;
    const auto end = sorted.begin() + count_;
    const auto middle = sorted.begin() + count_ / 2;
    std::nth_element(sorted.begin(), middle, end);
    return *middle;
}

FramePacer::FramePacer(Clock& clock) : clock_(clock) {
    last_ = clock_.Now();
    frameStart_ = last_;
}

void FramePacer::SetDisplay(bool vsync, int refreshRate) {
    if (vsync != vsync_ || refreshRate != refreshRate_) {
        displayPeriod_ = {};
        displayTooFast_ = false;
        trustedFrames_ = 0;
    }
    vsync_ = vsync;
    refreshRate_ = refreshRate;
}

bool FramePacer::DisplayMayPace(int targetFrameRate) const {
    // A display known to be faster would run the game faster than its rate; an unknown one is
    // trusted frame by frame, as long as its presents are seen to wait.
    return vsync_ && !displayTooFast_ && refreshRate_ <= targetFrameRate + 1;
}

int64_t FramePacer::DisplayPeriodNs() const {
    if (refreshRate_ > 0) return 1'000'000'000 / refreshRate_;
    return displayPeriod_.Median();
}

int64_t FramePacer::FrameStarted() {
    const int64_t now = clock_.Now();
    const int64_t since = now - frameStart_;
    frameStart_ = now;
    presentedThisFrame_ = false;
    return since;
}

void FramePacer::PresentBegins() {
    work_.Add(clock_.Now() - frameStart_);
}

void FramePacer::PresentReturned() {
    const int64_t now = clock_.Now();
    // Two presents in a row that the display paced, with no sleep between them, are a whole
    // number of vblanks apart: one, when the frame fitted in it.
    if (refreshRate_ == 0 && displayPaced_ && lastPresent_ != 0) {
        const int64_t interval = now - lastPresent_;
        if (interval > 2'000'000 && interval < 50'000'000) displayPeriod_.Add(interval);
    }
    toPresented_.Add(now - frameStart_);
    lastPresent_ = now;
    presentedThisFrame_ = true;
}

int64_t FramePacer::PresentDelayNs() const {
    if (presentedThisFrame_) return lastPresent_ - frameStart_;
    const int64_t period = DisplayPeriodNs();
    if (displayPaced_ && period > 0 && lastPresent_ != 0) {
        // The vblanks fall on the beat of the last present; the picture goes out on the first one
        // after the frame's work is done.
        const int64_t ready = frameStart_ + work_.Median();
        const int64_t vblanks = std::max<int64_t>(1, (ready - lastPresent_ + period - 1) / period);
        return lastPresent_ + vblanks * period - frameStart_;
    }
    return toPresented_.Median();
}

void FramePacer::Wait(int targetFrameRate) {
    lastSlept_ = 0;
    const int64_t now = clock_.Now();
    if (targetFrameRate <= 0) {
        last_ = now;
        due_ = 0;
        displayPaced_ = vsync_;
        return;
    }
    const int64_t period = 1'000'000'000 / targetFrameRate;
    // Presenting has waited for the display, unless the frame is plainly too early: some drivers
    // claim vsync and do not wait (or stop waiting while the window is hidden).
    displayPaced_ = DisplayMayPace(targetFrameRate) && now - last_ >= period * 7 / 8;
    if (displayPaced_) {
        if (trustedFrames_++ == 0) trustedSince_ = last_;
        if (trustedFrames_ > kTrustCheckFrames) {
            // The frames the display paced came at the rate, or it is faster than the rate.
            displayTooFast_ = (now - trustedSince_) * 50 < trustedFrames_ * period * 49;
            trustedFrames_ = 0;
        }
        if (!displayTooFast_) {
            due_ = 0;
            last_ = now;
            return;
        }
        displayPaced_ = false;
    } else {
        trustedFrames_ = 0;
    }
    if (due_ == 0) due_ = last_ + period;  // the beat goes on from the last frame
    if (now > due_ + period) {
        // More than a frame late: the beat starts again from now rather than running frames
        // back to back to catch up.
        due_ = now + period;
        last_ = now;
        return;
    }
    last_ = SleepUntil(due_, now);
    due_ += period;
}

int64_t FramePacer::SleepUntil(int64_t due, int64_t now) {
    const int64_t target = due - early_;
    if (target <= now) return now;
    clock_.SleepUntil(target);
    const int64_t woke = clock_.Now();
    lastSlept_ = woke - now;
    // Start the next sleep earlier by about as late as sleeps wake, so that frames start on the
    // beat without a spin to make up the difference.
    const int64_t late = woke - target;
    early_ = std::clamp<int64_t>(early_ + (late - early_) / 8, 0, kMaxEarlyNs);
    return woke;
}

int64_t SteadyPacerClock::Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SteadyPacerClock::SleepUntil(int64_t deadline) {
    // The steady clock is CLOCK_MONOTONIC: one sleep to the absolute time, however often a
    // signal wakes it.
    timespec at{static_cast<time_t>(deadline / 1'000'000'000), static_cast<long>(deadline % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

}  // namespace lf
