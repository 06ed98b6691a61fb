/*
 * Turns a lane into a sung vowel, and a vowel into four resonance frequencies with their
 * bandwidths. No state is kept: the table holds unscaled values, and a voice's scale is applied to
 * a copy of a row afterwards.
 */
#include "tools/song_gen/render/vowel_formants.h"

namespace songgen {

Vowel VowelFormants::OfLane(int lane) {
    switch (lane) {
        case 0: return Vowel::I;
        case 1: return Vowel::O;
        case 3: return Vowel::E;
        default: return Vowel::A;
    }
}

Formants VowelFormants::Of(Vowel vowel) {
    // Hillenbrand et al. (1995), women: "heed", "hoed", "hod", "hayed", "who'd", "hud", "heard".
    switch (vowel) {
        case Vowel::I: return {{437, 2761, 3372, 4200}, {60, 100, 150, 220}};
        case Vowel::O: return {{555, 1035, 2828, 3900}, {70, 90, 150, 220}};
        case Vowel::A: return {{936, 1551, 2815, 3900}, {90, 110, 160, 220}};
        case Vowel::E: return {{536, 2530, 3047, 4100}, {65, 100, 150, 220}};
        case Vowel::U: return {{459, 1105, 2735, 3900}, {65, 90, 150, 220}};
        case Vowel::Uh: return {{753, 1426, 2933, 3900}, {80, 100, 150, 220}};
        case Vowel::Er: return {{523, 1588, 1929, 3700}, {70, 100, 120, 220}};
        case Vowel::N: return {{280, 1600, 2700, 3800}, {100, 300, 400, 400}};
    }
    return {};
}

Formants VowelFormants::Scaled(Vowel vowel, double scale) {
    Formants f = Of(vowel);
    for (int k = 0; k < 4; ++k) {
        // Bandwidths scale along with frequencies, so each resonance keeps its relative sharpness:
        // at 1.1, the first formant of A goes from 936 Hz, 90 wide, to 1029.6 Hz, 99 wide.
        f.hz[k] *= scale;
        f.bandwidth[k] *= scale;
    }
    return f;
}

}  // namespace songgen
