// A multicast relay: listeners are a handler bound to an object (or a static handler);
// registering an equal listener again changes nothing; a dispatch calls every listener
// synchronously, the most recently registered first, and returns after the last one.
// A listener whose object is destroyed is skipped from the Destroy on (and dropped).
#pragma once
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/object/ref.h"

namespace lf {

template <class... Args>
class Relay {
public:
    Relay() { listeners_.reserve(4); }

    // A member handler of an object that a Ref can name (components), or of any object
    // that outlives the relay.
    template <class T>
    void AddListener(T* target, void (T::*handler)(Args...)) {
        Listener l;
        l.target = target;
        static_assert(sizeof(handler) <= sizeof(l.handler), "member handler too large");
        std::memcpy(l.handler, &handler, sizeof(handler));
        l.handlerSize = sizeof(handler);
        if constexpr (std::is_base_of_v<Tracked, T>) {
            l.life = static_cast<Tracked*>(target)->Life();
            Tracked::Retain(l.life);
        }
        l.call = [](const Listener& self, Args... args) {
            void (T::*h)(Args...);
            std::memcpy(&h, self.handler, sizeof(h));
            (static_cast<T*>(self.target)->*h)(args...);
        };
        Add(std::move(l));
    }

    void AddListener(void (*handler)(Args...)) {
        Listener l;
        l.staticHandler = handler;
        l.call = [](const Listener& self, Args... args) { self.staticHandler(args...); };
        Add(std::move(l));
    }

    void Dispatch(Args... args) {
        // Listeners added during the dispatch wait for the next one. Dead listeners are dropped
        // only once the outermost dispatch is over, so that the list does not shift under it.
        ++dispatching_;
        for (size_t i = listeners_.size(); i-- > 0;) {
            if (i >= listeners_.size()) continue;
            const Listener& l = listeners_[i];
            if (l.life && !l.life->alive) continue;
            Listener copy = l;
            Tracked::Retain(copy.life);
            copy.call(copy, args...);
            Tracked::Release(copy.life);
        }
        if (--dispatching_ == 0) Prune();
    }

    size_t ListenerCount() const { return listeners_.size(); }

    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;
    ~Relay() {
        for (auto& l : listeners_) Tracked::Release(l.life);
    }

private:
    struct Listener {
        void* target = nullptr;
        alignas(void*) unsigned char handler[2 * sizeof(void*)] = {};
        size_t handlerSize = 0;
        void (*staticHandler)(Args...) = nullptr;
        LifeBlock* life = nullptr;
        void (*call)(const Listener&, Args...) = nullptr;
        bool SameAs(const Listener& o) const {
            return target == o.target && staticHandler == o.staticHandler && handlerSize == o.handlerSize &&
                   std::memcmp(handler, o.handler, handlerSize) == 0;
        }
    };

    void Add(Listener l) {
        if (dispatching_ == 0) Prune();
        for (const auto& existing : listeners_) {
            if (existing.life && !existing.life->alive) continue;  // a dead one is no duplicate
            if (existing.SameAs(l)) {
                Tracked::Release(l.life);
                return;
            }
        }
        listeners_.push_back(l);
    }
    void Prune() {
        for (size_t i = 0; i < listeners_.size();) {
            if (listeners_[i].life && !listeners_[i].life->alive) {
                Tracked::Release(listeners_[i].life);
                listeners_.erase(listeners_.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
    }

    std::vector<Listener> listeners_;
    int dispatching_ = 0;  // dispatches under way (a handler may dispatch again)
};

}  // namespace lf
