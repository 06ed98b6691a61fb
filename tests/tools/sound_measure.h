// Measures of rendered sound for the song generator's tests, made independently of how the
// sound was made: the pitch by autocorrelation, the formants from a smoothed spectrum's
// peaks, the onsets from the loudness envelope.
#pragma once
#include <vector>

namespace songgen::test {

// One channel of interleaved stereo (0 left, 1 right), or both added when `channel` is -1.
std::vector<float> Channel(const std::vector<float>& stereo, int channel = -1);

// The fundamental frequency of `mono` between `from` and `to` seconds, looked for between
// `lowHz` and `highHz`: the lag of the normalised autocorrelation's first strong peak, refined
// by a parabola through it.
double PitchHz(const std::vector<float>& mono, int rate, double from, double to, double lowHz = 50, double highHz = 1200);

// The mean pitch of `from`..`to` seconds through a vibrato: PitchHz of 40 ms windows every
// 10 ms, averaged on a log scale (a vibrato swings evenly in semitones).
double MeanPitchHz(const std::vector<float>& mono, int rate, double from, double to, double lowHz, double highHz);

// The formants of a vowel sung on several pitches: the peaks of its spectral envelope, traced
// through the harmonics of each span (`from`..`to` seconds sung at `hz`): each harmonic's power
// read from the span's Hann-windowed spectrum, and all spans' harmonics together smoothed on a
// log scale (a Gaussian of 15 Hz). Notes at many pitches put harmonics all along the envelope.
// Peaks standing 3 dB above the dips on either side, lowest first, up to 5 kHz and from a fifth
// above the highest span's pitch (the glottal source's own hump lies among the fundamentals).
struct Span {
    double from, to, hz;
};
std::vector<double> FormantPeaks(const std::vector<float>& mono, int rate, const std::vector<Span>& spans);

// The times where the loudness (RMS of 5 ms steps) rises by at least `riseDb` within 40 ms to
// within 20 dB of the loudest step (a sung note's level, not a swell of the room's echoes);
// onsets closer than 60 ms count once.
std::vector<double> Onsets(const std::vector<float>& mono, int rate, double riseDb = 6);

// The RMS of `from`..`to` seconds.
double Rms(const std::vector<float>& mono, int rate, double from, double to);

}  // namespace songgen::test
