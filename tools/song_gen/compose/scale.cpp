/*
 * Maps scale degrees to MIDI pitches and back-checks pitches against the key, folding negative
 * values so that degrees and pitches below the tonic work like those above.
 */
#include "tools/song_gen/compose/scale.h"

namespace songgen {

namespace {

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};  // natural minor

// Rounds down where C++ division rounds towards zero; b must be positive. Degree -1 gives octave
// -1, so in major from 60 Pitch returns 60 - 12 + 11 = 59.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

Scale::Scale(int tonicPitchClass, bool minor) : tonic_(((tonicPitchClass % 12) + 12) % 12), minor_(minor) {}

int Scale::Pitch(int degree, int tonicMidi) const {
    const int* steps = minor_ ? kMinor : kMajor;
    return tonicMidi + 12 * FloorDiv(degree, 7) + steps[Wrap(degree)];
}

bool Scale::Contains(int midi) const {
    const int* steps = minor_ ? kMinor : kMajor;
    const int pc = (((midi - tonic_) % 12) + 12) % 12;
    for (int i = 0; i < 7; ++i)
        if (steps[i] == pc) return true;
    return false;
}

int Scale::TonicNear(int around) const {
    // The closest tonic at or below `around`: for tonic 0 and 66 it is 60, a tie with 72 that goes
    // to 60.
    const int below = around - ((((around - tonic_) % 12) + 12) % 12);
    return around - below <= below + 12 - around ? below : below + 12;
}

}  // namespace songgen
