// A small room around the voices, so that the vocal track sits with the instrumental (which
// FluidSynth's reverb already places in a room) instead of sounding dry and close: for each
// side, eight damped feedback combs of their own lengths in parallel, then four all-passes
// (Schroeder's design, as Freeverb tunes it), after a short pre-delay that keeps every onset
// clear. Deterministic: nothing but arithmetic on the samples.
#pragma once
#include <cstddef>
#include <vector>

namespace songgen {

class RoomReverb {
public:
    // `size` 0..1 (the combs' feedback), `damp` 0..1 (how fast the highs die away).
    RoomReverb(int rate, double size, double damp);

    // Adds the room's sound of interleaved stereo `samples` onto them, `wet` times as loud.
    void Process(std::vector<float>& samples, float wet);

private:
    struct Comb {
        std::vector<float> buffer;
        size_t at = 0;
        float low = 0;
    };
    struct AllPass {
        std::vector<float> buffer;
        size_t at = 0;
    };

    int rate_;
    float feedback_, damp_;
    Comb combs_[2][8];
    AllPass allPasses_[2][4];
};

}  // namespace songgen
