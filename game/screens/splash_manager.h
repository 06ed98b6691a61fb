// The driver of the start-up scene: on its first frame it wires the panel manager to the
// load relays; Load asks the scene loader for the game scene, whose completion shows the
// main screen.
#pragma once
#include "game/core/startup_driver.h"

class SplashManager : public StartupDriver {
public:
    // The splash manager of this run's start-up scene, set when it is created; null without.
    static SplashManager* Instance();

    void Init();
    void Load() override;

protected:
    void Awake() override { Register(); }
    void Start() override { Init(); }
    void OnDestroy() override { Unregister(); }
};
