/*
 * Ties the screens to the code that needs them, in one call that first fills the component
 * registry and then sets the hooks through which the panel manager and play open a screen. The
 * hooks keep the dependency one-way: this code includes the screens' headers, and the callers go
 * through the hook.
 */
#include "game/screens/screen_components.h"

#include "engine/data/component_registry.h"
#include "game/gameplay/play_flow.h"
#include "game/screens/back_key.h"
#include "game/screens/free_play_item.h"
#include "game/screens/free_play_screen.h"
#include "game/screens/lose_screen.h"
#include "game/screens/main_screen.h"
#include "game/screens/popup_nointernet.h"
#include "game/screens/offset_calibration.h"
#include "game/screens/popup_pause.h"
#include "game/screens/popup_settings.h"
#include "game/screens/popup_start.h"
#include "game/screens/popup_warning.h"
#include "game/screens/splash_manager.h"
#include "game/screens/story_mode_screen.h"
#include "game/screens/win_screen.h"
#include "game/ui/gui_manager.h"

void RegisterScreenComponents() {
    using lf::ComponentRegistry;
    // The string is the key looked up, not the C++ name. When a class is renamed its string has to
    // stay, or panel data written with the old name no longer finds its type.
    ComponentRegistry::Register<SplashManager>("SplashManager");
    ComponentRegistry::Register<PopupStart>("PopupStart");
    ComponentRegistry::Register<MainScreen>("MainScreen");
    ComponentRegistry::Register<BackKey>("BackKey");
    ComponentRegistry::Register<PopupPause>("PopupPause");
    ComponentRegistry::Register<PopupWarning>("PopupWarning");
    ComponentRegistry::Register<PopupNointernet>("PopupNointernet");
    ComponentRegistry::Register<PopupSettings>("PopupSettings");
    ComponentRegistry::Register<OffsetCalibration>("OffsetCalibration");
    ComponentRegistry::Register<FreePlayScreen>("FreePlayScreen");
    ComponentRegistry::Register<FreePlayItem>("FreePlayItem");
    ComponentRegistry::Register<StoryModeScreen>("StoryModeScreen");
    ComponentRegistry::Register<WinScreen>("WinScreen");
    ComponentRegistry::Register<LoseScreen>("LoseScreen");
    // Show is a static member in each of these classes, so its address serves as a hook without an
    // object. A change to its parameters, such as the score WinScreen::Show takes, must be matched
    // in the hook's type.
    GUIManager::ShowMainScreen = &MainScreen::Show;
    PlayFlow::ShowStart = &PopupStart::Show;
    PlayFlow::ShowPause = &PopupPause::Show;
    PlayFlow::ShowWin = &WinScreen::Show;
    PlayFlow::ShowLose = &LoseScreen::Show;
}
