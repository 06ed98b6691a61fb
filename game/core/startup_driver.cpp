/*
 * Holds the driver in the current world's state; Unregister clears the slot only while it still
 * holds the caller, so a newer driver survives.
 */
#include "game/core/startup_driver.h"

#include "engine/object/world.h"

StartupDriver* StartupDriver::Current() {
    lf::World* world = lf::World::Current();
    return world ? world->State<Slot>().driver.Get() : nullptr;
}

void StartupDriver::Register() { GetWorld().State<Slot>().driver = this; }

void StartupDriver::Unregister() {
    lf::Ref<StartupDriver>& slot = GetWorld().State<Slot>().driver;
    if (slot == this) slot = nullptr;
}
