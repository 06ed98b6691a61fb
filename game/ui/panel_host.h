// What a panel tells the panel manager that keeps it: that it closed (so that queued popups can
// follow) and that the player asked to go back. The panel manager is the one host; panels know
// it only through this, and each run has one registered host.
#pragma once
#include "engine/object/component.h"
#include "engine/object/ref.h"

class UIPanel;

class PanelHost {
public:
    virtual void Dismiss(UIPanel* panel) = 0;
    virtual void CheckPopupQueue() = 0;
    virtual void GoBackLastScreen() = 0;

    // The host registered in `world`, or null (none yet, or it is gone).
    static PanelHost* Of(lf::World& world);
    // Registers `host`, living on `component`, as the world's panel host.
    static void Register(lf::Component& component, PanelHost& host);

protected:
    ~PanelHost() = default;

private:
    struct Slot {
        lf::Ref<lf::Component> component;
        PanelHost* host = nullptr;
    };
};
