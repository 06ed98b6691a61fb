// What the analytics facade forwards through: whether the remote services have started (a flag
// that only goes from false to true) and the analytics service. Shared by the game-services
// object and the completion of its start, which may run on another thread, after the object is
// gone.
#pragma once
#include <atomic>

#include "sdk/analytics/analytics.h"

class AnalyticsGate {
public:
    explicit AnalyticsGate(sdk::Analytics* sink) : sink_(sink) {}

    bool Ready() const { return ready_.load(std::memory_order_acquire); }
    void Open() { ready_.store(true, std::memory_order_release); }
    // The service to forward to: null until the gate is open, or when the device has none.
    sdk::Analytics* Sink() const { return Ready() ? sink_ : nullptr; }

private:
    std::atomic<bool> ready_{false};
    sdk::Analytics* const sink_;
};
