// The handlers of one event of a stand-in: added and removed from any thread, raised on the main
// thread (from the stand-in's LocalEvents). A handler removed before its turn in a raise is not
// called; handlers run outside the lock, so a handler may add or remove handlers.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace sdk {

template <class... Args>
class HandlerList {
public:
    using Handler = std::function<void(Args...)>;

    // `id` is the stand-in's own, unique among all its events (so one Unsubscribe serves them all).
    void Add(uint64_t id, Handler handler) {
        std::lock_guard<std::mutex> lock(mutex_);
        handlers_.push_back({id, std::make_shared<Handler>(std::move(handler))});
    }
    bool Remove(uint64_t id) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->first == id) {
                handlers_.erase(it);
                return true;
            }
        }
        return false;
    }
    size_t Count() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return handlers_.size();
    }
    void Raise(const Args&... args) {
        std::vector<uint64_t> ids;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (const auto& h : handlers_) ids.push_back(h.first);
        }
        for (uint64_t id : ids) {
            std::shared_ptr<Handler> handler = Find(id);
            if (handler && *handler) (*handler)(args...);
        }
    }

private:
    std::shared_ptr<Handler> Find(uint64_t id) const {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& h : handlers_)
            if (h.first == id) return h.second;
        return nullptr;
    }

    mutable std::mutex mutex_;
    std::vector<std::pair<uint64_t, std::shared_ptr<Handler>>> handlers_;
};

}  // namespace sdk
