// The three difficulties. Their member names are shown to the player and written into
// analytics event names, so they are spelled exactly so.
#pragma once
#include <cstdint>

#include "engine/json/enum_traits.h"

enum class Difficult : int32_t { EASY = 0, NORMAL = 1, HARD = 2 };

template <>
struct lf::EnumTraits<Difficult> {
    static constexpr EnumEntry<Difficult> entries[] = {
        {"EASY", Difficult::EASY}, {"NORMAL", Difficult::NORMAL}, {"HARD", Difficult::HARD}};
};
