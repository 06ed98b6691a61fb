#include "tools/song_gen/render/voice_synth.h"

#include <algorithm>
#include <cmath>

#include "tools/song_gen/render/resonator.h"
#include "tools/song_gen/render/seeded_random.h"

namespace songgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kControlStep = 16;  // frames between control updates
// The formants above the fourth (Hz and bandwidth, times the formant scale): without them the
// cascade would fall away too steeply above 4 kHz and the voice would sound muffled.
constexpr double kUpperFormants[3][2] = {{4700, 300}, {5900, 450}, {7300, 650}};

double MidiHz(double pitch) { return 440.0 * std::pow(2.0, (pitch - 69.0) / 12.0); }

}  // namespace

VoiceSynth::VoiceSynth(const VoiceTimbre& timbre, int rate, uint64_t seed) : timbre_(timbre), rate_(rate), seed_(seed) {}

// Rosenberg's glottal flow: a rising half cosine over 65% of the open phase, a falling quarter
// cosine over the rest, closed for the remainder of the period.
double VoiceSynth::Pulse(double phase) const {
    const double open = timbre_.openQuotient;
    const double rise = open * 0.65;
    const double fall = open - rise;
    if (phase < rise) return 0.5 * (1 - std::cos(kPi * phase / rise));
    if (phase < open) return std::cos(kPi * (phase - rise) / (2 * fall));
    return 0;
}

void VoiceSynth::Render(VoiceControls& c, size_t frames, std::vector<float>& out) {
    if (out.size() < frames) out.resize(frames, 0.0f);
    SeededRandom periods(SeededRandom::Mix(seed_, 1));
    SeededRandom noise(SeededRandom::Mix(seed_, 2));
    Resonator tract[7];
    BandPass consonant;
    const double dt = 1.0 / rate_;
    double phase = 0, vibratoPhase = 0;
    double periodScale = 1, periodGain = 1;
    double tilted = 0, lastTract = 0;
    double voice = 0, breath = 0, frication = 0, hz = 0;
    double voiceStep = 0, breathStep = 0, fricationStep = 0;
    int stages = 4;  // the upper formants a rate can hold
    for (const auto& [hz, bandwidth] : kUpperFormants)
        if (hz * timbre_.formantScale < 0.45 * rate_) tract[stages++].Set(hz * timbre_.formantScale, bandwidth * timbre_.formantScale, rate_);

    for (size_t i = 0; i < frames; ++i) {
        if (i % kControlStep == 0) {
            // Controls at the end of this step; the loudnesses move to them sample by sample.
            const double t = static_cast<double>(i) * dt;
            const double tEnd = static_cast<double>(i + kControlStep) * dt;
            for (int k = 0; k < 4; ++k) {
                const double f = std::min(c.formant[k].At(t), 0.45 * rate_);
                tract[k].Set(f, c.bandwidth[k].At(t), rate_);
            }
            const double vibrato = c.vibrato.At(t) * std::sin(vibratoPhase);
            hz = MidiHz(c.pitch.At(t) + vibrato);
            voiceStep = (c.voice.At(tEnd) - voice) / kControlStep;
            breathStep = (c.breath.At(tEnd) - breath) / kControlStep;
            fricationStep = (c.frication.At(tEnd) - frication) / kControlStep;
            consonant.Set(std::min(c.fricationHz.At(t), 0.45 * rate_), 1.2, rate_);
        }
        voice += voiceStep;
        breath += breathStep;
        frication += fricationStep;
        vibratoPhase += 2 * kPi * timbre_.vibratoRate * dt;
        if (vibratoPhase > 2 * kPi) vibratoPhase -= 2 * kPi;

        phase += hz * periodScale * dt;
        if (phase >= 1) {
            // A new period: its length and loudness drawn afresh.
            phase -= std::floor(phase);
            periodScale = 1 + timbre_.jitter * periods.Signed();
            periodGain = 1 + timbre_.shimmer * periods.Signed();
        }
        const double flow = Pulse(phase);
        tilted = (1 - timbre_.tilt) * flow * voice * periodGain + timbre_.tilt * tilted;
        // Breath is loudest while the folds are open.
        const double aspiration = noise.Signed() * breath * (0.35 + 0.65 * flow);
        double x = tilted + aspiration;
        for (int k = 0; k < stages; ++k) x = tract[k].Process(x);
        const double radiated = x - lastTract;
        lastTract = x;
        const double hiss = consonant.Process(noise.Signed()) * frication;
        out[i] += static_cast<float>(radiated + hiss);
    }
}

}  // namespace songgen
