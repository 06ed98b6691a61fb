/*
 * Holds posted callbacks with the frame they fall due on and a serial number; RunDue advances the
 * frame, takes out the due ones under the lock and runs them in serial order.
 */
#include "sdk/local/local_events.h"

#include <algorithm>

namespace sdk {

void LocalEvents::Post(int frames, std::function<void()> event) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Posted at frame 7 with `frames` 3, an event is due at 10; zero or less counts as 1.
    waiting_.push_back({frame_ + static_cast<uint64_t>(std::max(1, frames)), order_++, std::move(event)});
}

void LocalEvents::RunDue() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Advanced before any event runs, so an event that calls Frame sees the new number, and
        // one that posts with 1 reaches the next RunDue.
        ++frame_;
        running_.clear();
        for (auto it = waiting_.begin(); it != waiting_.end();) {
            if (it->due <= frame_) {
                running_.push_back(std::move(*it));
                it = waiting_.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::sort(running_.begin(), running_.end(), [](const Waiting& a, const Waiting& b) { return a.order < b.order; });
    // Outside the lock: an event may raise another (it waits for a later frame).
    for (Waiting& w : running_)
        if (w.event) w.event();
    running_.clear();
}

size_t LocalEvents::Pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return waiting_.size();
}

uint64_t LocalEvents::Frame() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return frame_;
}

}  // namespace sdk
