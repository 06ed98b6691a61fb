// Fills the pools a run draws from before it starts, so that no object is made during play: as
// many notes as can be out at once in the run's charts, and as many catch sparks per lane as
// catches can overlap. Each object is woken once (its Awake makes what it needs) and returned.
#pragma once
#include <cstdint>

#include "game/core/songs_manager.h"

namespace lf {
class GameObject;
}

class PoolWarmup {
public:
    // The most notes of `song` out at once: each from its release until it leaves (an opponent's
    // at the target line, a player's past the miss line or at its hold's end, and the moment a
    // caught one lingers), falling at fallSpeed × the chart's speed.
    static int32_t PeakNotesOut(const Song& song, float fallSpeed);
    // The most player notes of `song` within any `seconds`.
    static int32_t PeakCatches(const Song& song, float seconds);
    // Makes the template's pool hold at least `count` objects, each woken once.
    static void Fill(lf::GameObject* prefab, int32_t count);
};
