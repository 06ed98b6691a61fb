// A radio-style toggle: its objects show while it is on; turning it on runs its callbacks.
#pragma once
#include <vector>

#include "engine/data/callback_list.h"
#include "engine/object/component.h"

class UIToggleGroup;

class UIToggle : public lf::Component {
public:
    lf::Ref<UIToggleGroup> group;
    std::vector<lf::Ref<lf::GameObject>> toggleObj;
    lf::CallbackList OnToggleEvent;

    template <class S>
    static void Settings(S& s) {
        s("group", &UIToggle::group);
        s("toggleObj", &UIToggle::toggleObj);
        s("OnToggleEvent", &UIToggle::OnToggleEvent);
    }
    static void Handlers(lf::HandlersOf<UIToggle>& h) { h("Select", &UIToggle::Select); }

    void Select();
    void Toggle(bool on);
};
