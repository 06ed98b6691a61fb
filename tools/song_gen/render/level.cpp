/*
 * Works in place on finished interleaved stereo. Normalise measures loudness and peak in one pass
 * and then applies a single gain, so the dynamics within a track stay as they were; FadeEnds
 * shapes only the two ends.
 */
#include "tools/song_gen/render/level.h"

#include <algorithm>
#include <cmath>

namespace songgen {

void Level::Normalise(std::vector<float>& samples, int rate, double rmsDb, double peakDb) {
    // At 44100 Hz a block is 2205 frames, or 4410 samples. The lower limit of 1 keeps the loop
    // moving at rates below 20.
    const size_t block = static_cast<size_t>(std::max(1, rate / 20)) * 2;
    std::vector<double> energies;
    double peak = 0;
    for (size_t at = 0; at < samples.size(); at += block) {
        const size_t end = std::min(samples.size(), at + block);
        double sum = 0;
        for (size_t i = at; i < end; ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
            peak = std::max(peak, std::fabs(static_cast<double>(samples[i])));
        }
        // Divided by the block's real length, as the last one may be short.
        energies.push_back(sum / static_cast<double>(end - at));
    }
    // Silent and empty input leave here, before the divisions by RMS and peak.
    if (peak <= 0) return;
    const double loudest = *std::max_element(energies.begin(), energies.end());
    double sum = 0;
    size_t count = 0;
    // Quiet blocks are left out so that pauses do not make a track seem softer and get it boosted.
    // The loudest block always counts, so `count` is at least 1.
    for (double e : energies)
        if (e >= loudest * 1e-4) {
            sum += e;
            ++count;
        }
    const double rms = std::sqrt(sum / static_cast<double>(count));
    // The smaller gain wins. With RMS 0.1, peak 0.8 and targets of -18 and -1 dB, the loudness
    // asks for 1.26 but the peak allows only 1.11.
    const double gain = std::min(std::pow(10.0, rmsDb / 20) / rms, std::pow(10.0, peakDb / 20) / peak);
    for (float& s : samples) s = static_cast<float>(s * gain);
}

void Level::FadeEnds(std::vector<float>& samples, int rate, double inSeconds, double outSeconds) {
    const size_t frames = samples.size() / 2;
    const auto fade = [&](size_t length, bool atStart) {
        length = std::min(length, frames);
        for (size_t i = 0; i < length; ++i) {
            // The gain is 0 on the outermost frame and 0.5 halfway in. A length of 0 skips the
            // loop, and with it the division.
            const double g = 0.5 - 0.5 * std::cos(3.14159265358979323846 * static_cast<double>(i) / static_cast<double>(length));
            const size_t frame = atStart ? i : frames - 1 - i;
            samples[2 * frame] = static_cast<float>(samples[2 * frame] * g);
            samples[2 * frame + 1] = static_cast<float>(samples[2 * frame + 1] * g);
        }
    };
    fade(static_cast<size_t>(inSeconds * rate), true);
    fade(static_cast<size_t>(outSeconds * rate), false);
}

}  // namespace songgen
