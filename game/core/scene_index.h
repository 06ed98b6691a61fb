// The scene numbers of the build.
#pragma once
#include <cstdint>

#include "engine/json/enum_traits.h"

// Numbers the scenes and gives each its name for JSON, with NONE at -1, outside the real scene
// numbers.
enum class SCENE_INDEX : int32_t { NONE = -1, Splash = 0, Gameplay = 1 };

template <>
struct lf::EnumTraits<SCENE_INDEX> {
    static constexpr EnumEntry<SCENE_INDEX> entries[] = {
        {"NONE", SCENE_INDEX::NONE}, {"Splash", SCENE_INDEX::Splash}, {"Gameplay", SCENE_INDEX::Gameplay}};
};
