// The members of a group of toggles: selecting one turns it on and every other member off.
#pragma once
#include <vector>

#include "engine/object/component.h"

class UIToggle;

class UIToggleGroup : public lf::Component {
public:
    std::vector<lf::Ref<UIToggle>> listToggle;

    template <class S>
    static void Settings(S& s) {
        s("listToggle", &UIToggleGroup::listToggle);
    }

    void Select(UIToggle* toggle);
};
