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
    // The controller releases at most one note a frame; the pools are sized as if frames came
    // twice as fast as the game's rate (1/120 s apart), so a window's short frame never needs an
    // object more.
    static constexpr float kShortestFrame = 1.0f / 120;

    // The most notes of `song` out at once: each from its release until it leaves (an opponent's
    // at the target line, a player's past the miss line or at its hold's end, and the moment a
    // caught one lingers), falling at fallSpeed × the chart's speed. A note leaves when its
    // schedule says, however late it came out (it starts where it would be by then), so a chart
    // of many notes at one time has out at once only those released meanwhile, one a frame.
    static int32_t PeakNotesOut(const Song& song, float fallSpeed);
    // The most catches of player notes of `song` whose effect, `seconds` long, can be showing at
    // once: no more than player notes within any `seconds` of the chart, nor than player notes
    // out, or gone less than `seconds` ago, at one moment.
    static int32_t PeakCatches(const Song& song, float fallSpeed, float seconds);
    // Makes the template's pool hold at least `count` objects, each woken once.
    static void Fill(lf::GameObject* prefab, int32_t count);
};
