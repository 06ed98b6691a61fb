/*
 * Finds a text or button by key through a cache with one entry per panel. Text and Button both go
 * through KeysFor, which picks the panel from the key's first part and rebuilds its two lists when
 * the panel's subtree stamp has moved, and then Find scans the right list. Activity is checked at
 * lookup, not stored.
 */
#include "game/ui/widget_index.h"

#include "engine/object/game_object.h"
#include "game/ui/gui_manager.h"
#include "game/ui/panel_inspector.h"
#include "game/ui/widget_keys.h"

namespace {

// Every component of a kind under the panel, shown or not, under its key.
template <class T>
void Index(const UIPanel& panel, std::vector<std::pair<std::string, lf::Ref<T>>>& out) {
    std::vector<T*> found;
    panel.Object().GetComponentsInChildren(found, true);
    std::vector<const lf::GameObject*> objects;
    objects.reserve(found.size());
    for (T* c : found) objects.push_back(&c->Object());
    // The keys come back in the order of the objects, so keys[i] belongs to found[i] below.
    std::vector<std::string> keys = WidgetKeys::Of(panel, objects);
    out.clear();
    for (size_t i = 0; i < found.size(); ++i) out.emplace_back(std::move(keys[i]), found[i]);
}

template <class T>
T* Find(const std::vector<std::pair<std::string, lf::Ref<T>>>& entries, std::string_view key) {
    for (const auto& [k, ref] : entries) {
        // The first equal key settles the search: a destroyed or inactive widget gives null.
        if (k == key) return ref && ref->IsActiveAndEnabled() ? ref.Get() : nullptr;
    }
    return nullptr;
}

}  // namespace

WidgetIndex::PanelKeys* WidgetIndex::KeysFor(GUIManager& gui, std::string_view key) {
    // A key without a slash is taken whole as the panel name.
    UIPanel* panel = PanelInspector(gui).ShownPanel(key.substr(0, key.find('/')));
    if (!panel) return nullptr;
    PanelKeys* entry = nullptr;
    for (PanelKeys& p : panels_) {
        if (p.panel == panel) entry = &p;
    }
    if (!entry) {
        std::erase_if(panels_, [](const PanelKeys& p) { return !p.panel; });  // panels of a scene gone
        entry = &panels_.emplace_back();
        entry->panel = panel;
        // One more than the current stamp can't equal it, so the check below fills the new entry's
        // lists at once.
        entry->stamp = panel->Object().SubtreeStamp() + 1;  // not yet worked out
    }
    if (entry->stamp != panel->Object().SubtreeStamp()) {
        Index(*panel, entry->texts);
        Index(*panel, entry->buttons);
        entry->stamp = panel->Object().SubtreeStamp();
    }
    // Points into panels_, so it holds only until a later call adds or erases an entry.
    return entry;
}

lf::TextGraphic* WidgetIndex::Text(GUIManager& gui, std::string_view key) {
    PanelKeys* keys = KeysFor(gui, key);
    return keys ? Find(keys->texts, key) : nullptr;
}

lf::Button* WidgetIndex::Button(GUIManager& gui, std::string_view key) {
    PanelKeys* keys = KeysFor(gui, key);
    return keys ? Find(keys->buttons, key) : nullptr;
}
