// The panel manager: owns the screens and popups of the game and the loading overlay. Here
// it wires the overlay and the camera to the scene-load relays.
#pragma once
#include "engine/object/ref.h"
#include "engine/render/camera.h"
#include "game/core/singleton.h"

class UILoading;

class GUIManager : public Singleton<GUIManager> {
public:
    lf::Ref<lf::Camera> MainCamera;
    lf::Ref<UILoading> LoadingUI;

    template <class S>
    static void Settings(S& s) {
        s("MainCamera", &GUIManager::MainCamera);
        s("LoadingUI", &GUIManager::LoadingUI);
    }

    // Start-up wiring, called once by the start-up scene.
    void Init();
    void StartLoading();
    void EndLoading();
    void ReloadCamera();
};
