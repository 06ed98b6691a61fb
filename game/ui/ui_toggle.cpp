/*
 * A toggle asks its group to select it, and the group hands each member its new state.
 */
#include "game/ui/ui_toggle.h"

#include "game/ui/ui_toggle_group.h"

void UIToggle::Select() {
    if (group) group->Select(this);
}

void UIToggle::Toggle(bool on) {
    for (auto& o : toggleObj) {
        if (o) o->SetActive(on);
    }
    if (on) OnToggleEvent.Invoke();
}

// A null toggle, or one outside the list, turns the members off.
void UIToggleGroup::Select(UIToggle* toggle) {
    for (auto& member : listToggle) {
        if (member) member->Toggle(member.Get() == toggle);
    }
}
