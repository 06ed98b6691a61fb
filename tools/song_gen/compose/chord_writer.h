// The harmony's parts: the chord instrument playing the style's comping figure (held chords in
// the intro and the bridge, power chords or an arpeggio where the style wants them), voiced in
// one octave so that it moves little from chord to chord; and, for styles with one, a pad
// holding each chord through the choruses and the bridge.
#pragma once
#include <vector>

#include "tools/song_gen/score.h"

namespace songgen {

class Harmony;
class Scale;
class SongForm;
class TimeGrid;
struct Style;

class ChordWriter {
public:
    // The chord part, then the pad when the style has one.
    static std::vector<Part> Write(const SongForm& form, const Harmony& harmony, const Scale& scale, const Style& style,
                                   const TimeGrid& grid);
};

}  // namespace songgen
