// The driver of the start-up scene: on its first frame it wires the panel manager to the
// load relays; Load asks the scene loader for the game scene, whose completion shows the
// main screen.
#pragma once
#include "engine/object/component.h"

class SplashManager : public lf::Component {
public:
    static inline SplashManager* Instance = nullptr;

    void Init();
    void Load();

protected:
    void Awake() override;
    void Start() override { Init(); }
    void OnDestroy() override;
};
