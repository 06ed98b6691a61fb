// What the driver sees of the panels: the screen stack, the shown popups, the active panels,
// and the texts and buttons of the active panels under their keys (see WidgetKeys:
// "FreePlayScreen/row3/btnBuy", "MainScreen/btnFreePlay/Label"). A button reacts (true) when it
// is interactable and nothing covers it; a button scrolled out of its list's view is listed
// too, and reacts when its list takes touches; to press it, the driver first drags the list.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/driver_hooks.h"
#include "engine/json/json_codec.h"
#include "engine/math/vec.h"

class GUIManager;
class UIPanel;
namespace lf {
class Button;
class GameObject;
}

class PanelInspector {
public:
    explicit PanelInspector(GUIManager& gui) : gui_(gui) {}

    // Adds screens, popups and active to a snapshot; then texts and buttons.
    void SnapshotPanels(lf::Json& out) const;
    void SnapshotWidgets(lf::Json& out) const;
    // Where to press the button at `path`: its centre, or, when that lies outside the viewport
    // of a scroll view around it, a drag inside the viewport that scrolls it toward the middle
    // (spot.needsScroll). False with the reason when it is not there, not active, not
    // interactable or covered, or its list cannot be dragged to it.
    bool FindButton(std::string_view path, lf::ButtonSpot& spot, std::string& error) const;

    static std::string PanelName(const UIPanel& panel);
    // The shown (active) panel of that name, or null.
    UIPanel* ShownPanel(std::string_view name) const;
    // Whether an active button would take a touch now: interactable, and its centre not covered
    // by anything that takes touches (another panel, a popup); for a button outside the view of
    // its list, whether the list takes a touch at the middle of its view.
    static bool Reacts(lf::Button& button);

private:
    std::vector<UIPanel*> ActivePanels() const;
    GUIManager& gui_;
};
