/*
 * Leads the start-up scene into the game by looking up the panel manager, the backend and the
 * scene loader, and skipping the step of whichever is absent.
 */
#include "game/screens/splash_manager.h"

#include "engine/backend/backend.h"
#include "engine/object/world.h"
#include "game/screens/main_screen.h"
#include "game/ui/gui_manager.h"
#include "game/ui/loading_manager.h"

// Null also when the current driver is of another type, because the cast then fails.
SplashManager* SplashManager::Instance() { return dynamic_cast<SplashManager*>(StartupDriver::Current()); }

void SplashManager::Init() {
    if (GUIManager* gui = GUIManager::Instance()) gui->Init();
}

void SplashManager::Load() {
    if (lf::Backend* backend = GetWorld().Get<lf::Backend>()) backend->SetCursorVisible(false);
    if (LoadingManager* loader = LoadingManager::Instance())
        loader->LoadScene(SCENE_INDEX::Gameplay, [] { MainScreen::Show(); }, false, false);
}
