/*
 * Synthesises the calibration clicks as decaying sine tones in a 16-bit mono buffer that starts
 * out silent.
 */
#include "game/audio/click_track.h"

#include <cmath>
#include <numbers>

lf::AudioData ClickTrack::Make() {
    lf::AudioData data;
    data.sampleRate = kSampleRate;
    data.channels = 1;
    // 0.6 s at 44100 Hz is 26460 frames, so the whole track has 29 x 26460 = 767340.
    const int64_t beat = static_cast<int64_t>(std::llround(BeatSeconds() * kSampleRate));
    data.frames = beat * (kBeats + 1);
    data.samples.assign(static_cast<size_t>(data.frames), 0);
    const int64_t click = static_cast<int64_t>(kClickSeconds * kSampleRate);
    for (int b = 0; b < kBeats; ++b) {
        const double pitch = b % 4 == 0 ? 1760.0 : 1320.0;
        const double level = b % 4 == 0 ? 0.8 : 0.6;
        // Worked out from the beat's number rather than by adding up, so rounding errors cannot
        // build up along the track.
        const int64_t start = static_cast<int64_t>(std::llround(b * BeatSeconds() * kSampleRate));
        for (int64_t i = 0; i < click; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            // Falls to e^-5, under 1% of the level, by the click's end, so that the cut-off is not
            // heard as a second click.
            const double envelope = std::exp(-t / (kClickSeconds / 5));
            const double v = level * envelope * std::sin(2 * std::numbers::pi * pitch * t);
            data.samples[static_cast<size_t>(start + i)] = static_cast<int16_t>(std::lround(v * 32767));
        }
    }
    return data;
}
