/*
 * Hides the cursor, then has the loading manager bring in the gameplay scene, with the main screen
 * shown from the load's callback; when either manager is missing, its step is skipped.
 */
#include "game/core/splash_manager.h"

#include "engine/app/engine.h"
#include "game/core/loading_manager.h"
#include "game/screens/main_screen.h"
#include "game/ui/gui_manager.h"

void SplashManager::Awake() { Instance = this; }

void SplashManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SplashManager::Init() {
    if (GUIManager* gui = GUIManager::Instance()) gui->Init();
}

void SplashManager::Load() {
    GetEngine().GetBackend().SetCursorVisible(false);
    if (LoadingManager* loader = LoadingManager::Instance())
        loader->LoadScene(SCENE_INDEX::Gameplay, [] { MainScreen::Show(); }, false, false);
}
