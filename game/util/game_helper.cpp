/*
 * Switches groups of objects on or off and sorts panel names into layers, keeping no state between
 * calls. The GameObject form of SetChildActive forwards to the Transform form, which does the
 * work.
 */
#include "game/util/game_helper.h"

void GameHelper::SetActive(std::span<lf::GameObject* const> objects, bool on) {
    for (lf::GameObject* obj : objects) {
        if (obj) obj->SetActive(on);
    }
}

void GameHelper::SetActive(std::span<const lf::Ref<lf::GameObject>> objects, bool on) {
    for (const auto& ref : objects) {
        if (lf::GameObject* obj = ref.Get()) obj->SetActive(on);
    }
}

void GameHelper::SetChildActive(lf::Transform* parent, bool on, int exception) {
    if (!parent) return;
    // The count is read each step: a child's OnEnable may change the hierarchy.
    for (int i = 0; i < parent->ChildCount(); ++i) {
        // With three children, `on` true and exception 1, they end up on, off, on; an exception of
        // -1 matches no index.
        if (lf::Transform* child = parent->GetChild(i)) child->Object().SetActive(i == exception ? !on : on);
    }
}

void GameHelper::SetChildActive(lf::GameObject* parent, bool on, int exception) {
    if (parent) SetChildActive(&parent->GetTransform(), on, exception);
}

PANEL_TYPE GameHelper::GetPanelType(std::string_view name) {
    // The first match decides: a name with both "Screen" and "Popup" in it is a SCREEN.
    if (name.find("Screen") != std::string_view::npos) return PANEL_TYPE::SCREEN;
    if (name.find("Popup") != std::string_view::npos) return PANEL_TYPE::POPUP;
    if (name.find("Noti") != std::string_view::npos) return PANEL_TYPE::NOTIFICATION;
    return PANEL_TYPE::NONE;
}
