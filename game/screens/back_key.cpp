#include "game/screens/back_key.h"

#include <typeindex>

#include "engine/data/component_registry.h"
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "game/screens/run_end_panel.h"
#include "game/ui/gui_manager.h"

BackKey::Route BackKey::RouteNow() {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return {};
    // The count-down's picture takes no touch and no key: the screen under it does.
    UIPanel* popup = gui->GetTopPopup();
    if (popup && popup->Object().ActiveInHierarchy() && popup->GetID() != UI_PANEL::PopupStart) {
        if (popup->GetID() == UI_PANEL::PopupPause) return {popup, "ButtonResume"};
        if (popup->GetID() == UI_PANEL::PopupSettings) return {popup, "ButtonClose"};
        return {};  // any other popup: the key waits for it to go
    }
    UIPanel* screen = gui->GetCurrentScreen();
    if (!screen || !screen->Object().ActiveInHierarchy() || !screen->AcceptsInput()) return {};
    switch (screen->GetID()) {
        case UI_PANEL::PlayScreen: return {screen, "ButtonPause"};
        case UI_PANEL::StoryModeScreen:
        case UI_PANEL::FreePlayScreen: return {screen, "ButtonBack"};
        case UI_PANEL::MainScreen: return {nullptr, {}, true};
        // Once the close button is usable: the win screen collects, the lose screen goes to the
        // main menu (both through that button's handler).
        case UI_PANEL::WinScreen:
        case UI_PANEL::LoseScreen: {
            const auto* end = dynamic_cast<const RunEndPanel*>(screen);
            const lf::Button* close = end ? end->btnClose.Get() : nullptr;
            if (close && close->IsActiveAndEnabled() && close->IsInteractable()) return {screen, "ButtonMainMenu"};
            return {};
        }
        default: return {};
    }
}

void BackKey::Press(lf::World& world) {
    const Route route = RouteNow();
    if (route.quits) {
        world.Quit(0);
        return;
    }
    if (!route.panel) return;
    const lf::ComponentType* type = lf::ComponentRegistry::Find(std::type_index(typeid(*route.panel)));
    const lf::HandlerField* handler = type ? type->FindHandler(route.handler) : nullptr;
    if (handler) handler->call(*route.panel, lf::Json());
}

void BackKey::Update() {
    lf::Input* input = GetWorld().Get<lf::Input>();
    if (input && input->BackPressed()) Press(GetWorld());
}
