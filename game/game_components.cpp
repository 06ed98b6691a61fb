/*
 * Ties the names of component types to their C++ classes and sets how the social network is
 * started. RegisterGameComponents sets the SocialStart factory first, registers the types listed
 * here, then calls one register function for each of the other groups. The factory's product,
 * FbStart, holds no state and only passes FirstInit on to FBManager.
 */
#include "game/game_components.h"

#include "engine/data/component_registry.h"
#include "game/ads/ads_components.h"
#include "game/audio/audio_assistant.h"
#include "game/core/event_global_manager.h"
#include "game/core/game_manager.h"
#include "game/core/settings_manager.h"
#include "game/gameplay/gameplay_components.h"
#include "game/screens/screen_components.h"
#include "game/services/services_components.h"
#include "game/services/social_start.h"
#include "game/social/fb_manager.h"
#include "game/social/social_components.h"
#include "game/ui/gui_manager.h"
#include "game/ui/loading_manager.h"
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

namespace {
// The game services start the social network through FBManager's own start-up.
class FbStart final : public SocialManager {
public:
    // FBManager is looked up at the call, not when FbStart is made, so the two may be made in
    // either order; with no manager at that moment nothing is started.
    void FirstInit() override {
        if (FBManager* manager = FBManager::Instance()) manager->FirstInit();
    }
};
}  // namespace

// One registration file a folder, so that the build makes them side by side.
void RegisterGameComponents() {
    // The world is not used, and the caller owns the new FbStart that each call makes.
    SocialStart::Create = [](lf::World&) -> std::unique_ptr<SocialManager> { return std::make_unique<FbStart>(); };
    using lf::ComponentRegistry;
    // Scene data are matched on the string, not on the class, so a renamed class must keep its old
    // string here.
    ComponentRegistry::Register<EventGlobalManager>("EventGlobalManager");
    ComponentRegistry::Register<AudioAssistant>("AudioAssistant");
    ComponentRegistry::Register<GameManager>("GameManager");
    ComponentRegistry::Register<SettingsManager>("SettingsManager");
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
    // A type of one of these groups belongs in its own function: CatchSpark, for one, is
    // registered by RegisterGameplayComponents.
    RegisterGameplayComponents();
    RegisterScreenComponents();
    RegisterSocialComponents();
    RegisterUiWidgetComponents();
    RegisterUtilComponents();
    RegisterAdsComponents();
    RegisterServicesComponents();
}
