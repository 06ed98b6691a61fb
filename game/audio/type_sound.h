// The sound effects the game plays through AudioAssistant::Shot. The count-down values follow one
// another, so count-down step k plays THREE + k.
#pragma once
#include <cstdint>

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
