#include "game/game_components.h"

#include "engine/data/component_registry.h"
#include "game/audio/audio_assistant.h"
#include "game/core/context.h"
#include "game/core/event_global_manager.h"
#include "game/core/game_manager.h"
#include "game/gameplay/catch_spark.h"
#include "game/gameplay/fix_trail_effect.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/gameplay/object_move.h"
#include "game/gameplay/object_perfect.h"
#include "game/gameplay/object_target.h"
#include "game/gameplay/play_flow.h"
#include "game/gameplay/play_screen.h"
#include "game/gameplay/text_tut.h"
#include "game/ui/loading_manager.h"
#include "game/screens/back_key.h"
#include "game/screens/free_play_item.h"
#include "game/screens/free_play_screen.h"
#include "game/screens/lose_screen.h"
#include "game/screens/main_screen.h"
#include "game/screens/popup_nointernet.h"
#include "game/screens/popup_pause.h"
#include "game/screens/popup_start.h"
#include "game/screens/popup_warning.h"
#include "game/screens/story_mode_screen.h"
#include "game/screens/win_screen.h"
#include "game/screens/splash_manager.h"
#include "game/ui/gui_manager.h"
#include "game/ui/ui_item.h"
#include "game/ui/ui_label.h"
#include "game/ui/ui_loading.h"
#include "game/ui/ui_panel.h"
#include "game/ui/ui_sprite.h"
#include "game/ui/ui_toggle.h"
#include "game/ui/ui_toggle_group.h"
#include "game/ui/ui_type_writer.h"
#include "game/ui/ui_widget_components.h"
#include "game/util/util_components.h"

void RegisterGameComponents() {
    using lf::ComponentRegistry;
    ComponentRegistry::Register<EventGlobalManager>("EventGlobalManager");
    ComponentRegistry::Register<AudioAssistant>("AudioAssistant");
    ComponentRegistry::Register<GameManager>("GameManager");
    ComponentRegistry::Register<SplashManager>("SplashManager");
    ComponentRegistry::Register<LoadingManager>("LoadingManager");
    ComponentRegistry::Register<GUIManager>("GUIManager");
    ComponentRegistry::Register<UILoading>("UILoading");
    ComponentRegistry::Register<UIPanel>("UIPanel");
    ComponentRegistry::Register<UILabel>("UILabel");
    ComponentRegistry::Register<UISprite>("UISprite");
    ComponentRegistry::Register<UIItem>("UIItem");
    ComponentRegistry::Register<UIToggle>("UIToggle");
    ComponentRegistry::Register<UIToggleGroup>("UIToggleGroup");
    ComponentRegistry::Register<UITypeWriter>("UITypeWriter");
    ComponentRegistry::Register<CatchSpark>("CatchSpark");
    ComponentRegistry::Register<FixTrailEffect>("FixTrailEffect");
    ComponentRegistry::Register<GameplayController>("GameplayController");
    ComponentRegistry::Register<ObjectMove>("ObjectMove");
    ComponentRegistry::Register<ObjectPerfect>("ObjectPerfect");
    ComponentRegistry::Register<ObjectTarget>("ObjectTarget");
    ComponentRegistry::Register<TextTut>("TextTut");
    ComponentRegistry::Register<PlayScreen>("PlayScreen");
    ComponentRegistry::Register<PopupStart>("PopupStart");
    ComponentRegistry::Register<MainScreen>("MainScreen");
    ComponentRegistry::Register<BackKey>("BackKey");
    ComponentRegistry::Register<PopupPause>("PopupPause");
    ComponentRegistry::Register<PopupWarning>("PopupWarning");
    ComponentRegistry::Register<PopupNointernet>("PopupNointernet");
    ComponentRegistry::Register<FreePlayScreen>("FreePlayScreen");
    ComponentRegistry::Register<FreePlayItem>("FreePlayItem");
    ComponentRegistry::Register<StoryModeScreen>("StoryModeScreen");
    ComponentRegistry::Register<WinScreen>("WinScreen");
    ComponentRegistry::Register<LoseScreen>("LoseScreen");
    RegisterUiWidgetComponents();
    RegisterUtilComponents();
    GUIManager::ShowMainScreen = &MainScreen::Show;
    PlayFlow::ShowStart = &PopupStart::Show;
    PlayFlow::ShowPause = &PopupPause::Show;
    PlayFlow::ShowWin = &WinScreen::Show;
    PlayFlow::ShowLose = &LoseScreen::Show;
}
