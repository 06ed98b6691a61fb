// Starting a run the way the menus do: the play context, the play screen shown fresh, the start
// relay, the menu music stopped.
#pragma once
#include <cstdint>

#include "game/core/difficult.h"

class PlayStarter {
public:
    static void StartFreePlay(int32_t song, Difficult diff);
};
