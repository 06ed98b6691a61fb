/*
 * Files each component's subscriptions in a per-world list and ends them together when the
 * component stops, keeping the owner's work count in step with that list: Own raises it, Prune and
 * EndAllOf lower it for each entry they drop.
 */
#include "game/social/subscription_work.h"

#include <string>

#include "engine/log/log.h"
#include "engine/object/world.h"

bool SubscriptionWork::Own(lf::Component& owner, const std::shared_ptr<Subscription::Core>& core) {
    if (!owner.CanOwnWork()) {
        core->End();
        lf::Log::Warning(std::string("A subscription cannot be made on the ") + (owner.IsAlive() ? "inactive" : "destroyed") +
                         " object '" + owner.Object().Path() + "'");
        return false;
    }
    lf::World& world = owner.GetWorld();
    SubscriptionWork& work = world.State<SubscriptionWork>();
    if (!work.world_) {
        work.world_ = &world;
        world.Work().Add(work);
    }
    // A core that ended by itself stays listed, and counted on its owner, until the next Own in
    // this world or its owner's EndAllOf.
    work.Prune();
    work.entries_.push_back({&owner, core});
    owner.AddWork(lf::WorkKind::Subscription);
    return true;
}

void SubscriptionWork::EndAllOf(lf::WorkOwner& owner) {
    if (owner.WorkCount(lf::WorkKind::Subscription) == 0) return;
    // The cores are gathered first and ended after the loop, because End runs undo functions,
    // which could come back to entries_ while it is being indexed.
    std::vector<std::shared_ptr<Subscription::Core>> ending;
    for (size_t i = 0; i < entries_.size();) {
        if (entries_[i].owner == &owner) {
            ending.push_back(std::move(entries_[i].core));
            owner.RemoveWork(lf::WorkKind::Subscription);
            entries_.erase(entries_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    for (auto& core : ending) core->End();
}

void SubscriptionWork::Prune() {
    std::erase_if(entries_, [](Entry& e) {
        if (e.core->Active()) return false;
        e.owner->RemoveWork(lf::WorkKind::Subscription);
        return true;
    });
}

SubscriptionWork::~SubscriptionWork() {
    if (world_) world_->Work().Remove(*this);
}
