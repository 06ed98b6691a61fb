// Writes the melody, phrase by phrase: a rhythm of one-beat and two-beat figures as busy as the
// style and the section want, ending each phrase on a long note and a breath; notes on the strong
// beats and long notes are tones of the bar's chord, the others move by step or small leaps
// along a contour (an arch, a fall, a rise, a dip). A call ends open (on the fifth or the
// second), its answer comes home (on the tonic or the third), and often takes the call's rhythm
// and its opening. Choruses sing the same melody every time; later verses keep the first
// verse's rhythms.
#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "tools/song_gen/compose/melody_note.h"

namespace songgen {

class Harmony;
class Rng;
class Scale;
class SongForm;
struct Style;

class MelodyWriter {
public:
    MelodyWriter(const SongForm& form, const Harmony& harmony, const Scale& scale, const Style& style, double bpm);

    // Every phrase of the form, sung and instrumental, in time order.
    std::vector<MelodyNote> Write(Rng& rng);

    // The MIDI pitch of the tonic the melody is written around (degree 0).
    static int TonicPitch(const Scale& scale);

private:
    struct Figure {
        int offset;  // steps from the phrase's start
        int length;
        bool rest;   // a rest follows
    };
    using Rhythm = std::vector<Figure>;

    // A new rhythm; `ending` (0 to 3, or -1 for any) is how its last note ends.
    Rhythm MakeRhythm(int bars, double density, int ending, Rng& rng) const;
    // `rhythm` with its last note moved to end as `ending` does.
    static Rhythm Refit(const Rhythm& rhythm, int bars, int ending);
    std::vector<int> MakeDegrees(const Phrase& phrase, const Rhythm& rhythm, const std::vector<int>* echo, int start,
                                 Rng& rng) const;

    const SongForm& form_;
    const Harmony& harmony_;
    const Scale& scale_;
    const Style& style_;
    double tempo_;
    std::map<std::pair<int, int>, std::pair<Rhythm, std::vector<int>>> chorus_;  // by (phrase in section, bars)
    std::map<int, Rhythm> verse_;                                                // by phrase in section
    int answers_ = 0;                                                            // new answers written
    int endingOffset_ = 0;
};

}  // namespace songgen
