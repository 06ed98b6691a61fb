// The song's chords, one a bar, all of them chords of the key: each kind of section takes a
// progression of four from the style (the same one every time it comes back, so that a chorus
// sounds like the chorus), the intro plays the chorus's, the outro comes home to the tonic. The
// tutorial sways between the tonic and its relative chord, which share the notes it teaches.
#pragma once
#include <vector>

#include "tools/song_gen/compose/chord.h"

namespace songgen {

class Rng;
class SongForm;
struct Style;

class Harmony {
public:
    static Harmony Write(const SongForm& form, const Style& style, bool minor, bool tutorial, Rng& rng);

    // The chord of `bar`; the last chord for a bar past the end.
    const Chord& At(int bar) const;
    const std::vector<Chord>& Bars() const { return bars_; }

private:
    std::vector<Chord> bars_;
};

}  // namespace songgen
