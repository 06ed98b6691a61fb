#include "game/ui/gui_manager.h"

#include "engine/app/engine.h"
#include "game/core/event_global_manager.h"
#include "game/ui/ui_loading.h"

void GUIManager::Init() {
    ReloadCamera();
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) {
        hub->OnStartLoadScene.AddListener(this, &GUIManager::StartLoading);
        hub->OnFinishLoadScene.AddListener(this, &GUIManager::ReloadCamera);
    }
}

void GUIManager::StartLoading() {
    if (LoadingUI) LoadingUI->Object().SetActive(true);
}

void GUIManager::EndLoading() {
    if (LoadingUI) LoadingUI->Object().SetActive(false);
}

void GUIManager::ReloadCamera() {
    if (!MainCamera) MainCamera = lf::Camera::Main(GetEngine());
}
