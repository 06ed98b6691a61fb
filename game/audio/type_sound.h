// The sound effects the game plays through AudioAssistant::Shot. The count-down values follow one
// another, so count-down step k plays THREE + k.
#pragma once
#include <cstdint>

#include "engine/json/enum_traits.h"

enum class TYPE_SOUND : int32_t {
    NONE = -1,
    CONFIRM = 0,
    TOUCH = 1,
    GAME_OVER = 2,
    WIN = 3,
    THREE = 4,
    TWO = 5,
    ONE = 6,
    GO = 7,
};

template <>
struct lf::EnumTraits<TYPE_SOUND> {
    static constexpr EnumEntry<TYPE_SOUND> entries[] = {
        {"NONE", TYPE_SOUND::NONE},   {"CONFIRM", TYPE_SOUND::CONFIRM}, {"TOUCH", TYPE_SOUND::TOUCH},
        {"GAME_OVER", TYPE_SOUND::GAME_OVER}, {"WIN", TYPE_SOUND::WIN}, {"THREE", TYPE_SOUND::THREE},
        {"TWO", TYPE_SOUND::TWO},     {"ONE", TYPE_SOUND::ONE},         {"GO", TYPE_SOUND::GO}};
};
