// The lanes (and so the vowels) of a sung phrase, drawn from its melody: a higher note lies
// further right. The phrase's distinct pitches are spread over the lanes (two of them over the
// middle two, three over three lanes on the side of their register, four or more over all
// four by rank); walking the phrase, a lane never moves against the melody (a rise never goes
// left, a repeated note stays), and never further than the catcher can go in the time between
// two notes (see ChartRules), so a jump the finger could not make becomes a smaller step. A
// phrase on one pitch takes a middle lane, the left one below the middle of the voice's range.
#pragma once
#include <vector>

namespace songgen {

class LaneMapper {
public:
    // `starts` in seconds and `pitches` (MIDI) of one phrase's notes in time order; `low` and
    // `high` the voice's range, which places a phrase of one or three pitches.
    static std::vector<int> Lanes(const std::vector<double>& starts, const std::vector<int>& pitches, int low, int high);
};

}  // namespace songgen
