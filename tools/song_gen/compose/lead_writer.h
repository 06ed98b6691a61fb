// The lead: the melody in the instrumental. It plays the lead's own phrases (in a long intro and
// in a long bridge) out, and doubles the sung line softly, so that the tune holds together under
// the voices.
#pragma once
#include <vector>

#include "tools/song_gen/compose/melody_note.h"
#include "tools/song_gen/score.h"

namespace songgen {

class TimeGrid;
struct Style;

class LeadWriter {
public:
    static Part Write(const std::vector<MelodyNote>& melody, const Style& style, const TimeGrid& grid);
};

}  // namespace songgen
