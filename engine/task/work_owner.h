// What owns work (tasks, delayed calls, tweens, subscriptions to streams): every piece of work
// names its owner, and the world ends all of an owner's work at once (OwnedWork). The owner
// counts what each scheduler holds for it, so ending an owner that has nothing costs nothing.
#pragma once
#include <cstdint>

namespace lf {

enum class WorkKind : uint8_t { Task, Invoke, Tween, Subscription, Count };

class WorkOwner {
public:
    uint32_t WorkCount(WorkKind kind) const { return counts_[static_cast<int>(kind)]; }
    bool HasWork() const {
        for (uint32_t count : counts_)
            if (count > 0) return true;
        return false;
    }

    // Kept by the schedulers, never by hand.
    void AddWork(WorkKind kind) { ++counts_[static_cast<int>(kind)]; }
    void RemoveWork(WorkKind kind) { --counts_[static_cast<int>(kind)]; }

private:
    uint32_t counts_[static_cast<int>(WorkKind::Count)] = {};
};

// A scheduler of owned work: ends everything it holds for an owner without running any of it
// (no resume, no call, no callback).
class WorkScheduler {
public:
    virtual ~WorkScheduler() = default;
    virtual void EndAllOf(WorkOwner& owner) = 0;
};

}  // namespace lf
