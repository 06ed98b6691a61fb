#include "game/ui/panel_inspector.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/object/world.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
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

// The drag that scrolls `target` (a canvas rectangle) toward the middle of the list's
// viewport: from near the edge the content leaves by, at a place where a press drags this list,
// at most the viewport's height (less a margin) and always past the drag threshold. The driver
// drags again while the button is still out of view.
bool PlanScroll(lf::ScrollRect& scroll, const lf::UIRect& target, lf::UISystem& ui, const std::string& name,
                lf::ButtonSpot& spot, std::string& error) {
    const float dy = scroll.OffsetToShow(target);
    if (std::fabs(dy) < 0.5f) {
        error = "the button '" + name + "' lies outside the visible part of its list, which cannot scroll to it";
        return false;
    }
    const lf::UIRect view = scroll.ViewportRect();
    const float margin = std::min(40.0f, view.h * 0.1f);
    const float travel = std::max(std::min(std::fabs(dy), view.h - 2 * margin), 2 * lf::ScrollRect::kDragThreshold);
    const float up = dy > 0 ? 1.0f : -1.0f;  // the pointer moves as the content does
    for (int step = 0; step < 5; ++step) {
        const float y = dy > 0 ? view.y + margin + step * view.h * 0.1f : view.y + view.h - margin - step * view.h * 0.1f;
        for (const float across : {0.5f, 0.2f, 0.8f}) {
            const lf::Vec2 from{view.x + view.w * across, y};
            if (ui.ScrollRectAt(ui.CanvasToScreen(from)) != &scroll) continue;
            spot.needsScroll = true;
            spot.dragFrom = ui.CanvasToScreen(from);
            spot.dragTo = ui.CanvasToScreen({from.x, y + up * travel});
            return true;
        }
    }
    error = "the button '" + name + "' lies outside the visible part of its list, and nothing of the list takes a touch "
            "to drag it (is it covered?)";
    return false;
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

bool PanelInspector::FindButton(std::string_view path, lf::ButtonSpot& spot, std::string& error) const {
    spot = lf::ButtonSpot{};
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
    spot.screen = ui->ScreenPointOf(*rect);
    // Outside the viewport of a list around it: the list is dragged first.
    const lf::UIRect box = rect->WorldRect();
    for (lf::Transform* t = button->GetTransform().Parent(); t; t = t->Parent()) {
        lf::ScrollRect* scroll = t->Object().GetComponent<lf::ScrollRect>();
        if (!scroll || !scroll->IsActiveAndEnabled() || scroll->ViewportRect().Contains(box.Center())) continue;
        return PlanScroll(*scroll, box, *ui, std::string(path), spot, error);
    }
    if (ui->ButtonAt(spot.screen) != button) {
        error = "the button '" + std::string(path) + "' is covered";
        return false;
    }
    return true;
}
