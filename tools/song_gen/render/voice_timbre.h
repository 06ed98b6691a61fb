// What makes one singer's voice its own: the register of its glottal source (how long the folds
// stay open each period, how soft the source's upper harmonics are, how breathy), the size of
// its vocal tract (a scale on the formant table), its vibrato, jitter and shimmer, and where it
// stands in the stereo picture.
#pragma once

namespace songgen {

struct VoiceTimbre {
    double formantScale = 1.0;   // times the table's formants
    double openQuotient = 0.6;   // the open part of each glottal period, 0..1
    double tilt = 0.2;           // one-pole low-pass on the source, 0 (bright) .. 0.9 (dark)
    double breath = 0.04;        // aspiration noise against the tone
    double vibratoRate = 5.5;    // Hz
    double vibratoDepth = 0.3;   // semitones either side, once it has faded in
    double jitter = 0.005;       // period to period change of the period, relative
    double shimmer = 0.04;       // period to period change of the amplitude, relative
    double pan = 0.5;            // 0 left, 1 right

    // The player: a light, breathy head register, the table's formants (a short vocal tract).
    static VoiceTimbre Player() { return {1.0, 0.6, 0.3, 0.06, 5.8, 0.28, 0.005, 0.035, 0.62}; }
    // The opponent: a fuller chest register with a brighter source and a longer vocal tract.
    static VoiceTimbre Opponent() { return {0.86, 0.5, 0.15, 0.03, 5.2, 0.34, 0.006, 0.045, 0.38}; }
};

}  // namespace songgen
