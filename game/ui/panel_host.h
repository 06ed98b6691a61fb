// What a panel tells the panel manager that keeps it, as callbacks the manager gives: that the
// panel was dismissed, that it closed (so queued popups can follow), that the player asked to go
// back. Panels know the manager only through these; each run has one registered host.
#pragma once
#include <functional>

#include "engine/object/component.h"
#include "engine/object/ref.h"

class UIPanel;

struct PanelHost {
    std::function<void(UIPanel*)> dismissed;
    std::function<void()> closed;
    std::function<void()> wentBack;

    // The host registered in `world`, or null (none yet, or its component is gone).
    static const PanelHost* Of(lf::World& world);
    // Registers `host` as the world's; it lasts as long as `component`.
    static void Register(lf::Component& component, PanelHost host);
};
