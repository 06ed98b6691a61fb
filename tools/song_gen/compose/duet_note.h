// A sung note with where it stands in the written music: the charts pick their notes by it.
#pragma once
#include "tools/song_gen/score.h"

namespace songgen {

struct DuetNote {
    SungNote sung;
    int step = 0;    // from the start of the song, in sixteenths
    int length = 0;  // written length in steps
    int phrase = 0;  // index in SongForm::Phrases()
};

}  // namespace songgen
