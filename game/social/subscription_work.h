// The subscriptions that components own, as the world's owned work: a component's
// subscriptions end, without a word to their observers, on every path by which it stops (its
// object deactivated, it or its object destroyed, its scene unloaded), as its tasks and tweens do.
// Owners and their subscriptions belong to the main thread.
#pragma once
#include <memory>
#include <vector>

#include "engine/object/component.h"
#include "engine/task/work_owner.h"
#include "game/social/subscription.h"

namespace lf {
class World;
}

class SubscriptionWork final : public lf::WorkScheduler {
public:
    // Ties `core` to `owner`. An owner that cannot own work now (inactive, destroyed) gets
    // none: the core is ended at once, a warning names the object, and false is returned.
    static bool Own(lf::Component& owner, const std::shared_ptr<Subscription::Core>& core);

    void EndAllOf(lf::WorkOwner& owner) override;
    ~SubscriptionWork() override;

private:
    struct Entry {
        lf::WorkOwner* owner;
        std::shared_ptr<Subscription::Core> core;
    };
    // Lets go of the subscriptions that ended by themselves.
    void Prune();

    lf::World* world_ = nullptr;
    std::vector<Entry> entries_;
};
