// Named engine layers of objects; the pointer raycast of the UI looks at layer "UI".
#pragma once
#include <string_view>

namespace lf {

struct Layers {
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    // -1 for a name that is not a layer.
    static int FromName(std::string_view name) {
        if (name == "Default") return Default;
        if (name == "UI") return UI;
        return -1;
    }
};

}  // namespace lf
