// The voice synthesiser: a Rosenberg glottal pulse (with jitter and shimmer drawn per period
// from a seeded stream, and vibrato) and breath noise, through a cascade of four formant
// resonators and the lips' radiation (a first difference); consonant noise through a band-pass
// beside them. It plays a VoiceControls plan; the same plan, timbre and seed give the same samples.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/song_gen/render/voice_controls.h"
#include "tools/song_gen/render/voice_timbre.h"

namespace songgen {

class VoiceSynth {
public:
    VoiceSynth(const VoiceTimbre& timbre, int rate, uint64_t seed);

    // Adds `frames` mono samples of `controls` (from time 0) onto `out` (grown to fit).
    void Render(VoiceControls& controls, size_t frames, std::vector<float>& out);

private:
    double Pulse(double phase) const;

    VoiceTimbre timbre_;
    int rate_;
    uint64_t seed_;
};

}  // namespace songgen
