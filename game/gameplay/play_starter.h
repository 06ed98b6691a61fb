// Starting a run the way the menus do: the play context, the play screen shown fresh, the start
// relay, the menu music stopped.
#pragma once
#include <cstdint>

#include "game/core/difficult.h"

class PlayStarter {
public:
    // Free play of catalogue song `song`, with its "Play Free <song> difficult <D>" event.
    static void StartFreePlay(int32_t song, Difficult diff);
    // The same as a try (Context::isTry): a run of a song not bought that counts for nothing.
    static void StartTry(int32_t song, Difficult diff);
    // Story chapter `chapter`, with its "Play Story <name> difficult <D>" event.
    static void StartStory(int32_t chapter, Difficult diff);

private:
    static void Start(bool freePlay, int32_t index, Difficult diff);
};
