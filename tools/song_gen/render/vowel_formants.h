// The formants of the vowels the singers use: the first three are the averages of the women
// speakers in Hillenbrand, Getty, Clark & Wheeler, "Acoustic characteristics of American
// English vowels", J. Acoust. Soc. Am. 97 (1995), table V; the fourth is a fixed estimate.
// A voice multiplies them by its formant scale (a longer vocal tract, lower formants).
#pragma once

namespace songgen {

// The lanes' vowels first: lane 0 "iii", 1 "ooo", 2 "aaa", 3 "eee"; the others are for words.
enum class Vowel { I, O, A, E, U, Uh, Er, N };

struct Formants {
    double hz[4] = {500, 1500, 2500, 3800};
    double bandwidth[4] = {80, 100, 150, 220};
};

class VowelFormants {
public:
    // Lanes out of 0..3 sing "aaa".
    static Vowel OfLane(int lane);
    // The table's formants; Vowel::N is the nasal murmur of an /n/ (not in the table: low F1,
    // weak upper formants, wide bandwidths).
    static Formants Of(Vowel vowel);
    // The same, every frequency and bandwidth times `scale`.
    static Formants Scaled(Vowel vowel, double scale);
};

}  // namespace songgen
