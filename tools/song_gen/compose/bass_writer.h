// The bass part: the style's figure on each bar's chord (its root, fifth, octave, third, and a
// step leading into the next bar's root), long roots in the intro and the bridge, the tonic
// held under the final chord.
#pragma once
#include "tools/song_gen/score.h"

namespace songgen {

class Harmony;
class Scale;
class SongForm;
class TimeGrid;
struct Style;

class BassWriter {
public:
    static Part Write(const SongForm& form, const Harmony& harmony, const Scale& scale, const Style& style,
                      const TimeGrid& grid);
};

}  // namespace songgen
