// The schedulers of one run that hold owned work, and the one operation that ends all of an
// owner's work in every one of them. The world calls it on every path by which a component
// stops: deactivation, destruction of it or its object, the end of its scene.
#pragma once
#include <vector>

#include "engine/task/work_owner.h"

namespace lf {

class OwnedWork {
public:
    void Add(WorkScheduler& scheduler) { schedulers_.push_back(&scheduler); }
    void Remove(WorkScheduler& scheduler) { std::erase(schedulers_, &scheduler); }

    void EndAllOf(WorkOwner& owner) {
        if (!owner.HasWork()) return;
        for (WorkScheduler* s : schedulers_) s->EndAllOf(owner);
    }

private:
    std::vector<WorkScheduler*> schedulers_;
};

}  // namespace lf
