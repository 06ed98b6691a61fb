/*
 * Keeps one panel host in each world's state: a later registration replaces the earlier, and Of
 * stops returning it once its component is gone.
 */
#include "game/ui/panel_host.h"

#include "engine/object/world.h"

namespace {
struct Registered {
    lf::Ref<lf::Component> component;
    PanelHost host;
};
}  // namespace

const PanelHost* PanelHost::Of(lf::World& world) {
    const Registered& r = world.State<Registered>();
    return r.component ? &r.host : nullptr;
}

void PanelHost::Register(lf::Component& component, PanelHost host) {
    component.GetWorld().State<Registered>() = {&component, std::move(host)};
}
