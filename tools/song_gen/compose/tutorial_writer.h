// The tutorial's melody: lessons of four bars in which the opponent sings two bars and the
// player sings them back. The lessons go from a few slow notes on one pitch (one lane), to two
// pitches (two lanes), to long notes (holds); the two pitches, the tonic and the third, belong to
// both chords the tutorial sways between.
#pragma once
#include <vector>

#include "tools/song_gen/compose/melody_note.h"

namespace songgen {

class Scale;
class SongForm;

class TutorialWriter {
public:
    enum class Lesson { OneLane, OneLaneMore, TwoLanes, TwoLanesMore, Hold, HoldAndTwoLanes };

    // The lessons of a tutorial of `count` lessons (3 to 6), in order.
    static std::vector<Lesson> Lessons(int count);
    static std::vector<MelodyNote> Write(const SongForm& form, const Scale& scale);
};

}  // namespace songgen
