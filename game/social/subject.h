// Where a stream's values come from as they happen: Emit gives a value to every subscriber of
// the moment; Fail or Complete ends the subject, and its subscribers with it. A subscriber that
// comes after the end hears the end at once; with `replay`, it first hears every value emitted
// (for a subject of one outcome, as a log-in's). The list of subscribers is replaced whole under
// a lock on every change, so values may be emitted, and subscribers come and leave, from any
// thread; observers are called outside the lock, each value in the order emitted by one thread.
#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "game/social/stream.h"

template <class T, class E>
class Subject {
public:
    explicit Subject(bool replay = false) : core_(std::make_shared<Core>()) { core_->replay = replay; }

    void Emit(const T& value) {
        std::shared_ptr<const Slots> slots;
        {
            std::lock_guard<std::mutex> lock(core_->mutex);
            if (core_->ended) return;
            if (core_->replay) core_->values.push_back(value);
            slots = core_->slots;
        }
        for (const Slot& s : *slots)
            if (s.observer.onNext) s.observer.onNext(value);
    }
    void Fail(const E& error) { End(error); }
    void Complete() { End(std::nullopt); }

    bool HasObservers() const {
        std::lock_guard<std::mutex> lock(core_->mutex);
        return !core_->slots->empty();
    }

    Stream<T, E> AsStream() const {
        return Stream<T, E>([core = core_](const Observer<T, E>& o, const std::shared_ptr<Subscription::Core>& sub) {
            std::vector<T> replayed;
            std::optional<E> error;
            bool ended = false;
            uint64_t id = 0;
            {
                std::lock_guard<std::mutex> lock(core->mutex);
                replayed = core->values;
                ended = core->ended;
                error = core->error;
                if (!ended) {
                    id = core->nextId++;
                    auto slots = std::make_shared<Slots>(*core->slots);
                    slots->push_back({id, o});
                    core->slots = std::move(slots);
                }
            }
            for (const T& value : replayed)
                if (o.onNext) o.onNext(value);
            if (ended) {
                if (error && o.onError) o.onError(*error);
                else if (!error && o.onCompleted) o.onCompleted();
                return;
            }
            sub->OnEnd([weak = std::weak_ptr<Core>(core), id] {
                std::shared_ptr<Core> c = weak.lock();
                if (!c) return;
                std::lock_guard<std::mutex> lock(c->mutex);
                auto slots = std::make_shared<Slots>();
                for (const Slot& s : *c->slots)
                    if (s.id != id) slots->push_back(s);
                c->slots = std::move(slots);
            });
        });
    }

private:
    struct Slot {
        uint64_t id;
        Observer<T, E> observer;
    };
    using Slots = std::vector<Slot>;
    struct Core {
        std::mutex mutex;
        std::shared_ptr<const Slots> slots = std::make_shared<const Slots>();
        uint64_t nextId = 1;
        bool ended = false;
        std::optional<E> error;
        bool replay = false;
        std::vector<T> values;
    };

    void End(std::optional<E> error) {
        std::shared_ptr<const Slots> slots;
        {
            std::lock_guard<std::mutex> lock(core_->mutex);
            if (core_->ended) return;
            core_->ended = true;
            core_->error = error;
            slots = std::move(core_->slots);
            core_->slots = std::make_shared<const Slots>();
        }
        for (const Slot& s : *slots) {
            if (error && s.observer.onError) s.observer.onError(*error);
            else if (!error && s.observer.onCompleted) s.observer.onCompleted();
        }
    }

    std::shared_ptr<Core> core_;
};
