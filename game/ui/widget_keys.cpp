#include "game/ui/widget_keys.h"

#include <cctype>
#include <map>

#include "engine/object/game_object.h"
#include "game/ui/ui_panel.h"

namespace {

// One object's way down from its panel, and how much of it its key uses.
struct Way {
    std::string rows;                // the rows it lies in, "row3/" (empty outside a list)
    std::vector<std::string> below;  // names from under its nearest row (or the panel) down to it
    std::vector<std::string> whole;  // every name from under the panel down to it
    size_t depth = 1;                // names of `below` used, from the object up
    bool wholeWay = false;           // `below` is not enough: the whole way is used

    std::string Key(const std::string& panel) const {
        const std::vector<std::string>& names = wholeWay ? whole : below;
        const size_t from = wholeWay ? 0 : names.size() - depth;
        std::string key = panel + "/" + (wholeWay ? std::string() : rows);
        for (size_t i = from; i < names.size(); ++i) key += (i > from ? "/" : "") + names[i];
        return key;
    }
};

// The name with its place among the siblings of that name, when it has any.
std::string Placed(const lf::Transform& t) {
    const std::string& name = t.Object().Name();
    const lf::Transform* parent = t.Parent();
    if (!parent) return name;
    size_t same = 0, place = 0;
    for (const lf::Transform* sibling : parent->Children()) {
        if (sibling->Object().Name() != name) continue;
        if (sibling == &t) place = same;
        ++same;
    }
    return same > 1 ? name + "[" + std::to_string(place) + "]" : name;
}

}  // namespace

std::string_view WidgetKeys::PanelName(const UIPanel& panel) {
    std::string_view name = lf::EnumName(panel.GetID());
    return name.empty() ? std::string_view(panel.Object().Name()) : name;
}

bool WidgetKeys::IsRowName(std::string_view name) {
    if (name.size() < 4 || (name.substr(0, 3) != "row" && name.substr(0, 3) != "own")) return false;
    for (size_t i = 3; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

std::vector<std::string> WidgetKeys::Of(const UIPanel& panel, const std::vector<const lf::GameObject*>& objects) {
    const std::string panelName(PanelName(panel));
    const lf::Transform* root = &panel.Object().GetTransform();
    std::vector<Way> ways(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        Way& way = ways[i];
        bool inRow = false;
        for (const lf::Transform* t = &objects[i]->GetTransform(); t && t != root; t = t->Parent()) {
            const std::string name = Placed(*t);
            way.whole.insert(way.whole.begin(), name);
            const bool row = t != &objects[i]->GetTransform() && IsRowName(t->Object().Name());
            if (row) way.rows.insert(0, name + "/");
            inRow = inRow || row;
            if (!inRow) way.below.insert(way.below.begin(), name);
        }
        if (way.below.empty()) way.below.push_back(objects[i]->Name());  // the panel's own object
        if (way.whole.empty()) way.whole.push_back(objects[i]->Name());
    }
    // Lengthen the keys that are shared until none is.
    for (bool changed = true; changed;) {
        changed = false;
        std::map<std::string, std::vector<size_t>> byKey;
        for (size_t i = 0; i < ways.size(); ++i) byKey[ways[i].Key(panelName)].push_back(i);
        for (const auto& [key, sharing] : byKey) {
            if (sharing.size() < 2) continue;
            for (size_t i : sharing) {
                Way& way = ways[i];
                if (way.wholeWay) continue;  // one object listed twice
                if (way.depth < way.below.size()) ++way.depth;
                else way.wholeWay = true;  // rows of one name in two lists
                changed = true;
            }
        }
    }
    std::vector<std::string> keys;
    keys.reserve(ways.size());
    for (const Way& way : ways) keys.push_back(way.Key(panelName));
    return keys;
}
