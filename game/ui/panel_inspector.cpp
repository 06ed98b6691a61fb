#include "game/ui/panel_inspector.h"

#include <cctype>

#include "engine/object/world.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_graphic.h"
#include "game/ui/gui_manager.h"
#include "game/ui/ui_panel.h"

namespace {

bool IsRowName(const std::string& name) {
    if (name.size() < 4 || name.compare(0, 3, "row") != 0) return false;
    for (size_t i = 3; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

}  // namespace

std::string PanelInspector::PanelName(const UIPanel& panel) {
    std::string_view name = lf::EnumName(panel.GetID());
    return name.empty() ? panel.Object().Name() : std::string(name);
}

std::string PanelInspector::KeyOf(const UIPanel& panel, const lf::GameObject& object) {
    std::string key = object.Name();
    const lf::Transform& root = panel.Object().GetTransform();
    for (const lf::Transform* t = object.GetTransform().Parent(); t && t != &root; t = t->Parent()) {
        if (IsRowName(t->Object().Name())) key = t->Object().Name() + "/" + key;
    }
    return PanelName(panel) + "/" + key;
}

std::vector<UIPanel*> PanelInspector::ActivePanels() const {
    std::vector<UIPanel*> out;
    for (const auto& p : gui_.PanelsInOrder()) {
        if (p && p->Object().ActiveInHierarchy()) out.push_back(p.Get());
    }
    return out;
}

void PanelInspector::SnapshotPanels(lf::Json& out) const {
    lf::Json screens = lf::Json::array();
    for (const auto& s : gui_.ScreenStack) {
        if (s) screens.push_back(PanelName(*s));
    }
    lf::Json popups = lf::Json::array();
    for (const auto& p : gui_.showingPopups) {
        if (p) popups.push_back(PanelName(*p));
    }
    lf::Json active = lf::Json::array();
    for (UIPanel* panel : ActivePanels()) active.push_back(PanelName(*panel));
    out["screens"] = std::move(screens);
    out["popups"] = std::move(popups);
    out["active"] = std::move(active);
}

void PanelInspector::SnapshotWidgets(lf::Json& out) const {
    lf::Json texts = lf::Json::object();
    lf::Json buttons = lf::Json::object();
    for (UIPanel* panel : ActivePanels()) {
        std::vector<lf::TextGraphic*> labels;
        panel->Object().GetComponentsInChildren(labels);
        for (lf::TextGraphic* t : labels) {
            if (t->IsActiveAndEnabled()) texts[KeyOf(*panel, t->Object())] = t->ShownText();
        }
        std::vector<lf::Button*> found;
        panel->Object().GetComponentsInChildren(found);
        for (lf::Button* b : found) {
            if (b->IsActiveAndEnabled()) buttons[KeyOf(*panel, b->Object())] = b->IsInteractable();
        }
    }
    out["texts"] = std::move(texts);
    out["buttons"] = std::move(buttons);
}

bool PanelInspector::FindButton(std::string_view path, lf::Vec2& screen, std::string& error) const {
    std::string_view panelName = path.substr(0, path.find('/'));
    UIPanel* panel = nullptr;
    for (UIPanel* p : ActivePanels()) {
        if (PanelName(*p) == panelName) panel = p;
    }
    if (!panel) {
        error = "the panel '" + std::string(panelName) + "' is not shown";
        return false;
    }
    std::vector<lf::Button*> found;
    panel->Object().GetComponentsInChildren(found, true);
    lf::Button* button = nullptr;
    for (lf::Button* b : found) {
        if (KeyOf(*panel, b->Object()) == path) button = b;
    }
    if (!button) {
        error = "there is no button '" + std::string(path) + "'";
        return false;
    }
    if (!button->IsActiveAndEnabled()) {
        error = "the button '" + std::string(path) + "' is not active";
        return false;
    }
    if (!button->IsInteractable()) {
        error = "the button '" + std::string(path) + "' is not interactable";
        return false;
    }
    lf::RectTransform* rect = button->Object().GetComponent<lf::RectTransform>();
    if (!rect) {
        error = "the button '" + std::string(path) + "' has no rectangle";
        return false;
    }
    lf::UISystem* ui = button->GetWorld().Get<lf::UISystem>();
    if (!ui) {
        error = "the button '" + std::string(path) + "' is in a run without a UI";
        return false;
    }
    screen = ui->ScreenPointOf(*rect);
    if (ui->ButtonAt(screen) != button) {
        error = "the button '" + std::string(path) + "' is covered";
        return false;
    }
    return true;
}
