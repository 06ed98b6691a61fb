// A subscription to a stream: it ends once, by whichever comes first (its owner stopping, an
// Unsubscribe, the stream's error or end), and from then on its observer hears nothing more.
// What the stream's sources must undo at the end (taking the observer off their lists) is
// left with it and run by the End. Safe from any thread.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class Subscription {
public:
    class Core {
    public:
        bool Active() const { return active_.load(std::memory_order_acquire); }
        // Ends it and runs what was left to undo; true for the call that ended it.
        bool End() {
            if (!active_.exchange(false, std::memory_order_acq_rel)) return false;
            std::vector<std::function<void()>> undo;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                undo.swap(undo_);
            }
            for (auto& fn : undo) fn();
            return true;
        }
        // Left to run at the end; run at once when it has already ended.
        void OnEnd(std::function<void()> undo) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (Active()) {
                    undo_.push_back(std::move(undo));
                    return;
                }
            }
            undo();
        }

    private:
        std::atomic<bool> active_{true};
        std::mutex mutex_;
        std::vector<std::function<void()>> undo_;
    };

    Subscription() = default;
    explicit Subscription(std::shared_ptr<Core> core) : core_(std::move(core)) {}

    void Unsubscribe() const {
        if (core_) core_->End();
    }
    bool Active() const { return core_ && core_->Active(); }

private:
    std::shared_ptr<Core> core_;
};
