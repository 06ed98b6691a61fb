// The names the driver gives a panel's texts and buttons: "Panel/name", the object's name after
// the panel's; objects of one name under one parent are told apart by their place among them,
// from 0 ("Label[1]"). Inside a list row (an object named row0, row1, ..., or own0, own1, ... for
// the player's own songs) the rows come first: "FreePlayScreen/row3/btnBuy". Where two texts of a panel (or two buttons), shown or not, would
// get one name, the names of the objects above each are put before it, one at a time, up to its
// row or the panel, until each name is its own: "MainScreen/btnFreePlay/Label". Texts and
// buttons are named apart from each other.
#pragma once
#include <string>
#include <string_view>
#include <vector>

class UIPanel;
namespace lf {
class GameObject;
}

class WidgetKeys {
public:
    // The panel's name in keys: its identifier's name, or its object's name without one.
    static std::string_view PanelName(const UIPanel& panel);
    // The keys of `objects`, every text (or every button) of `panel`, in their order.
    static std::vector<std::string> Of(const UIPanel& panel, const std::vector<const lf::GameObject*>& objects);
    // Whether an object's name is a list row's: "row" or "own" and a number.
    static bool IsRowName(std::string_view name);
};
