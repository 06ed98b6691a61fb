#include "game/ui/panel_host.h"

#include "engine/object/world.h"

PanelHost* PanelHost::Of(lf::World& world) {
    const Slot& slot = world.State<Slot>();
    return slot.component && !slot.component->IsRetired() ? slot.host : nullptr;
}

void PanelHost::Register(lf::Component& component, PanelHost& host) {
    component.GetWorld().State<Slot>() = {&component, &host};
}
