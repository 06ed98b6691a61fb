// A note of the melody as the composer writes it: on the grid of sixteenth steps, as a degree
// of the key, with the voice that sings it (none for the lead's instrumental phrases).
#pragma once
#include "tools/song_gen/compose/song_form.h"

namespace songgen {

struct MelodyNote {
    int step = 0;     // from the start of the song
    int length = 4;   // written length in steps, up to the next note or rest
    bool rest = false;  // a rest follows it (it is sung to its full length)
    int degree = 0;   // scale degree from the melody's tonic
    int pitch = 60;   // MIDI
    Voice voice = Voice::None;
    int phrase = 0;   // index in SongForm::Phrases()
};

}  // namespace songgen
