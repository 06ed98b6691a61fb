// The driver of the start-up scene as the game core sees it: once the player record is ready,
// the game manager asks it to load the game scene. The splash manager is the one driver; the
// core reaches it only through this, so that it needs nothing of the screens.
#pragma once
#include "engine/object/component.h"
#include "engine/object/ref.h"

class StartupDriver : public lf::Component {
public:
    // Loads the game scene, whose completion shows the first screen.
    virtual void Load() = 0;

    // The driver of this run's start-up scene (the newest one created), or null.
    static StartupDriver* Current();

protected:
    // Registers this driver as the run's; call from Awake.
    void Register();
    // Forgets it when it is still the registered one; call from OnDestroy.
    void Unregister();

private:
    struct Slot {
        lf::Ref<StartupDriver> driver;
    };
};
