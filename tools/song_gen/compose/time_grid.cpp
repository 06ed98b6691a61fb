/*
 * Converts step numbers to seconds, delaying off-beat steps by a fraction of a step for swing.
 */
#include "tools/song_gen/compose/time_grid.h"

namespace songgen {

TimeGrid::TimeGrid(double bpm, double swing8, double swing16)
    : bpm_(bpm), step_(60.0 / bpm / kStepsPerBeat), swing8_(swing8), swing16_(swing16) {}

double TimeGrid::At(int step) const {
    double t = step * step_;
    // The second modulo keeps steps below 0 in the same swing pattern.
    const int inBeat = ((step % kStepsPerBeat) + kStepsPerBeat) % kStepsPerBeat;
    if (inBeat == 2) t += swing8_ * step_;
    if (inBeat % 2 == 1) t += swing16_ * step_;
    return t;
}

}  // namespace songgen
