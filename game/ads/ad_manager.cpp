/*
 * Keeps one ad manager in the world's state: Awake claims the slot or destroys its own object, and
 * Instance reads that slot.
 */
#include "game/ads/ad_manager.h"

#include "engine/log/log.h"
#include "engine/object/world.h"

namespace {
struct AdManagerSlot {
    lf::Ref<AdManager> instance;
};
}  // namespace

AdManager* AdManager::Instance() {
    lf::World* world = lf::World::Current();
    return world ? world->State<AdManagerSlot>().instance.Get() : nullptr;
}

void AdManager::Init() {
    if (MaxMediation) {
        MaxMediation->Init();
    } else {
        lf::Log::Error("AdManager: no mediation controller is set (MaxMediation); no ad is loaded");
    }
}

void AdManager::Awake() {
    AdManagerSlot& slot = GetWorld().State<AdManagerSlot>();
    // The holder's own second Awake would match neither branch, so Init is not run again from
    // here.
    if (!slot.instance) {
        slot.instance = this;
        GetWorld().DontDestroyOnLoad(&Object());
        Init();
    } else if (slot.instance.Get() != this) {
        GetWorld().Destroy(&Object());
    }
}
