// What the driver sees of the panels: the screen stack, the shown popups, the active panels,
// and the texts and buttons of the active panels under keys "Panel/name". The name is the
// object's name in the layout; inside a list row (an object named row0, row1, ...) the row
// comes first: "FreePlayScreen/row3/btnBuy".
#pragma once
#include <string>
#include <string_view>
#include <vector>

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
    // The screen point to press the button at `path`; false with the reason when it is not
    // there, not active, not interactable or covered.
    bool FindButton(std::string_view path, lf::Vec2& screen, std::string& error) const;

    static std::string PanelName(const UIPanel& panel);
    // The key of an object of a panel, as above.
    static std::string KeyOf(const UIPanel& panel, const lf::GameObject& object);

private:
    std::vector<UIPanel*> ActivePanels() const;
    GUIManager& gui_;
};
