// Turns the sung phrases of the melody into the duet's sung notes: each phrase's lanes from its
// contour (LaneMapper), and how long each note is sung: to its full length before a rest, a
// little short of the next note otherwise, and a long note (a hold) let go early enough that the
// catcher can reach the next note's lane after it.
#pragma once
#include <vector>

#include "tools/song_gen/compose/duet_note.h"
#include "tools/song_gen/compose/melody_note.h"

namespace songgen {

class TimeGrid;

class DuetWriter {
public:
    // The shortest a sung note is: a short syllable.
    static constexpr double kShortestSeconds = 0.06;

    static std::vector<DuetNote> Write(const std::vector<MelodyNote>& melody, const TimeGrid& grid);
};

}  // namespace songgen
