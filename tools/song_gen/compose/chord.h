// A chord of the song's key: a triad (or a seventh chord) built on a scale degree, so that every
// tone of it is in the scale.
#pragma once
#include <vector>

namespace songgen {

struct Chord {
    int root = 0;          // scale degree, 0 (the tonic) to 6
    bool seventh = false;  // adds the seventh above the root

    // The scale degrees of its tones, 0 to 6, root first.
    std::vector<int> Degrees() const {
        std::vector<int> out = {root % 7, (root + 2) % 7, (root + 4) % 7};
        if (seventh) out.push_back((root + 6) % 7);
        return out;
    }
    // Whether scale degree `degree` (any octave) is one of its tones.
    bool Has(int degree) const {
        const int d = ((degree % 7) + 7) % 7;
        for (int t : Degrees())
            if (t == d) return true;
        return false;
    }
};

}  // namespace songgen
