// The drum part, on the General MIDI kit (channel 9): the style's light pattern in the intro and
// the bridge, its groove in verses, the groove with the chorus's extra layer in choruses, a
// crash where a chorus and the outro begin, a fill in the last beat of every section, and the
// final hit. Louder as the section's energy rises.
#pragma once
#include "tools/song_gen/score.h"

namespace songgen {

class Rng;
class SongForm;
class TimeGrid;
struct Style;

class DrumWriter {
public:
    static Part Write(const SongForm& form, const Style& style, const TimeGrid& grid, Rng& rng);
};

}  // namespace songgen
