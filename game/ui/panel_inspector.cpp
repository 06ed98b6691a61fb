/*
 * Describes the shown panels, texts and buttons as JSON, and finds where to press a button given
 * by its path. Both sides name widgets with WidgetKeys, so a key from a snapshot can be given to
 * FindButton. Reacts and FindButton both ask the UI system what a touch would hit, and both allow
 * for buttons scrolled out of a list's viewport, for which PlanScroll works out a drag. Rectangles
 * are compared in canvas coordinates and converted to screen points only for hit tests and
 * results.
 */
#include "game/ui/panel_inspector.h"

#include <algorithm>
#include <cmath>

#include "engine/object/world.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text_graphic.h"
#include "game/ui/gui_manager.h"
#include "game/ui/ui_panel.h"
#include "game/ui/widget_keys.h"

namespace {

// The drag that scrolls `target` (a canvas rectangle) toward the middle of the list's
// viewport: from near the edge the content leaves by, at a place where a press drags this list,
// at most the viewport's height (less a margin) and always past the drag threshold. The driver
// drags again while the button is still out of view.
bool PlanScroll(lf::ScrollRect& scroll, const lf::UIRect& target, lf::UISystem& ui, const std::string& name,
                lf::ButtonSpot& spot, std::string& error) {
    const float dy = scroll.OffsetToShow(target);
    // Less than half a unit to scroll counts as none, so a drag would not bring the button into
    // view.
    if (std::fabs(dy) < 0.5f) {
        error = "the button '" + name + "' lies outside the visible part of its list, which cannot scroll to it";
        return false;
    }
    const lf::UIRect view = scroll.ViewportRect();
    const float margin = std::min(40.0f, view.h * 0.1f);
    // With a viewport 600 high and dy = 900, the margin is min(40, 60) = 40 and the travel
    // min(900, 520) = 520. A small dy is raised to twice the drag threshold, since a shorter move
    // would not count as a drag.
    const float travel = std::max(std::min(std::fabs(dy), view.h - 2 * margin), 2 * lf::ScrollRect::kDragThreshold);
    const float up = dy > 0 ? 1.0f : -1.0f;  // the pointer moves as the content does
    for (int step = 0; step < 5; ++step) {
        // Starts one margin inside the edge opposite to the direction of travel, leaving the most
        // room, and moves inward by a tenth of the height per try: 40, 100, 160, 220 and 280 from
        // the edge for a height of 600.
        const float y = dy > 0 ? view.y + margin + step * view.h * 0.1f : view.y + view.h - margin - step * view.h * 0.1f;
        // The middle is tried first, then nearer the sides, in case something else takes the touch
        // there.
        for (const float across : {0.5f, 0.2f, 0.8f}) {
            const lf::Vec2 from{view.x + view.w * across, y};
            // The press must land on this very list; a nested list or a cover at that point would
            // take the drag instead.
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

std::string PanelInspector::PanelName(const UIPanel& panel) { return std::string(WidgetKeys::PanelName(panel)); }

UIPanel* PanelInspector::ShownPanel(std::string_view name) const {
    UIPanel* found = nullptr;
    for (const auto& p : gui_.PanelsInOrder()) {
        // If several shown panels share the name, the one created last is returned.
        if (p && p->Object().ActiveInHierarchy() && WidgetKeys::PanelName(*p) == name) found = p.Get();
    }
    return found;
}

// Tells whether the button could be pressed now, perhaps after scrolling. A button whose centre is
// out of a list's viewport cannot be hit itself, so the nearest such list answers for it, by
// whether it takes a touch at its viewport's centre. Lists that already show the centre are passed
// over, so that an outer one is still checked.
bool PanelInspector::Reacts(lf::Button& button) {
    if (!button.IsActiveAndEnabled() || !button.IsInteractable()) return false;
    const lf::RectTransform* rect = button.Object().GetComponent<lf::RectTransform>();
    lf::UISystem* ui = button.GetWorld().Get<lf::UISystem>();
    if (!rect || !ui) return false;
    const lf::Vec2 centre = rect->WorldRect().Center();
    for (lf::Transform* t = button.GetTransform().Parent(); t; t = t->Parent()) {
        lf::ScrollRect* scroll = t->Object().GetComponent<lf::ScrollRect>();
        if (!scroll || !scroll->IsActiveAndEnabled() || scroll->ViewportRect().Contains(centre)) continue;
        return ui->ScrollRectAt(ui->CanvasToScreen(scroll->ViewportRect().Center())) == scroll;
    }
    return ui->ButtonAt(ui->CanvasToScreen(centre)) == &button;
}

std::vector<UIPanel*> PanelInspector::ActivePanels() const {
    std::vector<UIPanel*> out;
    for (const auto& p : gui_.PanelsInOrder()) {
        if (p && p->Object().ActiveInHierarchy()) out.push_back(p.Get());
    }
    return out;
}

// Screens are listed bottom first, popups with the top one last, and active panels in order of
// creation. All three arrays are written even when empty.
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
        // Keys are worked out among everything of a kind, shown or not, so that they stay put.
        std::vector<lf::TextGraphic*> labels;
        panel->Object().GetComponentsInChildren(labels, true);
        std::vector<const lf::GameObject*> objects;
        for (lf::TextGraphic* t : labels) objects.push_back(&t->Object());
        std::vector<std::string> keys = WidgetKeys::Of(*panel, objects);
        for (size_t i = 0; i < labels.size(); ++i) {
            // Keys match labels by index, so hidden labels take part in the naming but are left
            // out of the result.
            if (labels[i]->IsActiveAndEnabled()) texts[keys[i]] = labels[i]->ShownText();
        }
        std::vector<lf::Button*> found;
        panel->Object().GetComponentsInChildren(found, true);
        objects.clear();
        for (lf::Button* b : found) objects.push_back(&b->Object());
        keys = WidgetKeys::Of(*panel, objects);
        for (size_t i = 0; i < found.size(); ++i) {
            // An active button is listed even when it cannot be pressed, with false as its value;
            // an inactive one is missing altogether.
            if (found[i]->IsActiveAndEnabled()) buttons[keys[i]] = Reacts(*found[i]);
        }
    }
    out["texts"] = std::move(texts);
    out["buttons"] = std::move(buttons);
}

bool PanelInspector::FindButton(std::string_view path, lf::ButtonSpot& spot, std::string& error) const {
    spot = lf::ButtonSpot{};
    // The part before the first slash picks the panel: for "Shop/Buy" it is "Shop", while the
    // whole path is later compared with the keys. A path without a slash is taken as a panel name
    // in full.
    std::string_view panelName = path.substr(0, path.find('/'));
    UIPanel* panel = ShownPanel(panelName);
    if (!panel) {
        error = "the panel '" + std::string(panelName) + "' is not shown";
        return false;
    }
    std::vector<lf::Button*> found;
    // Inactive buttons are included, so that the keys come out as in SnapshotWidgets and a hidden
    // button gets its own error rather than "there is no button".
    panel->Object().GetComponentsInChildren(found, true);
    std::vector<const lf::GameObject*> objects;
    for (lf::Button* b : found) objects.push_back(&b->Object());
    const std::vector<std::string> keys = WidgetKeys::Of(*panel, objects);
    lf::Button* button = nullptr;
    for (size_t i = 0; i < found.size(); ++i) {
        if (keys[i] == path) button = found[i];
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
    // The spot is filled in before the checks for scrolling and covering, so after a false result
    // it may hold a button and must not be used.
    spot.screen = ui->ScreenPointOf(*rect);
    spot.button = button;
    // Outside the viewport of a list around it: the list is dragged first.
    const lf::UIRect box = rect->WorldRect();
    for (lf::Transform* t = button->GetTransform().Parent(); t; t = t->Parent()) {
        lf::ScrollRect* scroll = t->Object().GetComponent<lf::ScrollRect>();
        if (!scroll || !scroll->IsActiveAndEnabled() || scroll->ViewportRect().Contains(box.Center())) continue;
        // The innermost list that hides the centre decides the result. The covering test below is
        // skipped, because the button is not yet where it will be pressed.
        return PlanScroll(*scroll, box, *ui, std::string(path), spot, error);
    }
    // A press goes to whatever the UI system finds at the centre, so another button or a cover
    // there means failure; TopHit only supplies the name for the message.
    if (ui->ButtonAt(spot.screen) != button) {
        const lf::GameObject* top = ui->TopHit(spot.screen);
        error = top ? "the button '" + std::string(path) + "' is covered by '" + top->Name() + "'"
                    : "nothing takes a touch at the centre of the button '" + std::string(path) +
                          "' (is its panel still fading in?)";
        return false;
    }
    return true;
}
