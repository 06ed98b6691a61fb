// Which song of the catalogue is the busiest at a difficulty: the most notes a second of its
// chart, from its first note to its last (both singers' notes count; both fall).
#pragma once
#include "game/core/difficult.h"

class SongsManager;

namespace bench {

struct DensestChart {
    int song = -1;  // index in the catalogue's songs; -1 when no song has a chart
    double notesPerSecond = 0;
    int notes = 0;
    int playerNotes = 0;

    static DensestChart Of(const SongsManager& songs, Difficult diff);
};

}  // namespace bench
