/*
 * Feeds a track through delay lines whose lengths the constructor fixes for one sample rate.
 * Process builds the room's sound in a separate buffer and mixes it in at the end. Comb and
 * all-pass contents last between calls, but the pre-delay looks back only within the samples it is
 * given, so a track goes through in one call.
 */
#include "tools/song_gen/render/room_reverb.h"

#include <algorithm>

namespace songgen {

namespace {

// Lengths in frames at 44.1 kHz; the right side's are a little longer, so the two sides differ.
constexpr int kCombFrames[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassFrames[4] = {556, 441, 341, 225};
constexpr int kSpread = 23;
constexpr double kPreDelay = 0.02;  // s
constexpr float kInput = 0.015f;

// Never 0, because Process reads a slot before it wraps the index. At 48000 Hz, 1116 frames become
// 1214.
size_t Scaled(int frames, int rate) { return static_cast<size_t>(std::max(1, frames * rate / 44100)); }

}  // namespace

// A `size` of 0.5 gives a feedback of 0.84; even 1 gives 0.98, still below 1, so the echoes die
// away.
RoomReverb::RoomReverb(int rate, double size, double damp)
    : rate_(rate), feedback_(static_cast<float>(0.7 + 0.28 * size)), damp_(static_cast<float>(0.4 * damp)) {
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < 8; ++k) combs_[side][k].buffer.assign(Scaled(kCombFrames[k] + side * kSpread, rate), 0.0f);
        for (int k = 0; k < 4; ++k) allPasses_[side][k].buffer.assign(Scaled(kAllPassFrames[k] + side * kSpread, rate), 0.0f);
    }
}

void RoomReverb::Process(std::vector<float>& samples, float wet) {
    const size_t frames = samples.size() / 2;
    const size_t delay = static_cast<size_t>(kPreDelay * rate_);
    std::vector<float> room(samples.size(), 0.0f);
    for (size_t i = 0; i < frames; ++i) {
        // Both sides feed both rooms: the room is wider than the voices.
        const float in = i >= delay ? (samples[2 * (i - delay)] + samples[2 * (i - delay) + 1]) * kInput : 0.0f;
        for (int side = 0; side < 2; ++side) {
            float out = 0;
            for (Comb& c : combs_[side]) {
                const float y = c.buffer[c.at];
                // This low-pass sits inside the feedback loop, so highs lose more on each pass
                // round.
                c.low = y * (1 - damp_) + c.low * damp_;
                c.buffer[c.at] = in + c.low * feedback_;
                if (++c.at == c.buffer.size()) c.at = 0;
                out += y;
            }
            for (AllPass& a : allPasses_[side]) {
                const float y = a.buffer[a.at];
                a.buffer[a.at] = out + y * 0.5f;
                if (++a.at == a.buffer.size()) a.at = 0;
                out = y - out;
            }
            room[2 * i + static_cast<size_t>(side)] = out;
        }
    }
    for (size_t i = 0; i < samples.size(); ++i) samples[i] += wet * room[i];
}

}  // namespace songgen
