/*
 * Turns the sung notes into a finished stereo track, one voice after the other. Each voice's notes
 * are planned by a Singer, played to mono by a VoiceSynth, levelled, then panned and summed into
 * the shared output. The room, the end fade and the final level work on that sum, in this order.
 */
#include "tools/song_gen/render/vocal_renderer.h"

#include <algorithm>
#include <cmath>

#include "tools/song_gen/render/level.h"
#include "tools/song_gen/render/room_reverb.h"
#include "tools/song_gen/render/seeded_random.h"
#include "tools/song_gen/render/singer.h"
#include "tools/song_gen/render/voice_synth.h"

namespace songgen {

namespace {

constexpr float kRoom = 0.25f;  // the room about 17 dB below the voices

bool CheckSung(const Score& score, std::string& error) {
    // NaN fails every comparison, so it needs its own test. The upper limit also bounds the
    // buffer: 3600 s at 96000 Hz is 345.6 million frames.
    if (!std::isfinite(score.lengthSeconds) || score.lengthSeconds <= 0 || score.lengthSeconds > 3600) {
        error = "the score's length " + std::to_string(score.lengthSeconds) + " s is not above 0 s and at most an hour";
        return false;
    }
    for (size_t i = 0; i < score.sung.size(); ++i) {
        const SungNote& n = score.sung[i];
        const std::string at = "sung note " + std::to_string(i);
        if (!std::isfinite(n.start) || !std::isfinite(n.duration) || n.start < 0 || n.duration < 0) {
            error = at + ": start " + std::to_string(n.start) + " s and duration " + std::to_string(n.duration) +
                    " s must be numbers of 0 or more";
            return false;
        }
        if (!std::isfinite(n.pitch) || n.pitch < 24 || n.pitch > 96) {
            error = at + ": pitch " + std::to_string(n.pitch) + " is not a singable MIDI pitch (24..96)";
            return false;
        }
        if (n.lane < 0 || n.lane > 3) {
            error = at + ": lane " + std::to_string(n.lane) + " has no vowel (lanes 0..3)";
            return false;
        }
    }
    return true;
}

}  // namespace

// All checks come before `stereo` is touched, so a refused score leaves it as it was.
bool RenderVocal(const Score& score, int rate, std::vector<float>& stereo, std::string& error) {
    if (!CheckSung(score, error)) return false;
    if (rate < 8000 || rate > 96000) {
        error = "a rate of " + std::to_string(rate) + " Hz (8000 to 96000)";
        return false;
    }
    const size_t frames = static_cast<size_t>(std::ceil(score.lengthSeconds * rate));
    stereo.assign(frames * 2, 0.0f);
    for (const bool player : {false, true}) {
        std::vector<SungNote> notes;
        for (const SungNote& n : score.sung)
            if (n.player == player) notes.push_back(n);
        // A voice without notes adds nothing.
        if (notes.empty()) continue;
        // Sing cuts each note at the next one's start, so it needs them in order. Of notes
        // starting together only the last is sung, and the stable sort keeps that the last in the
        // score.
        std::stable_sort(notes.begin(), notes.end(), [](const SungNote& a, const SungNote& b) { return a.start < b.start; });
        const VoiceTimbre timbre = player ? VoiceTimbre::Player() : VoiceTimbre::Opponent();
        Singer singer(timbre);
        singer.Sing(notes);
        std::vector<float> mono;
        // Different salts give the two voices separate jitter and noise from one song seed.
        VoiceSynth(timbre, rate, SeededRandom::Mix(score.description.seed, player ? 2 : 1)).Render(singer.Controls(), frames, mono);
        // Each voice to one level first, so that neither drowns the other.
        Level::Normalise(mono, rate, -20, -3);
        const double pi = 3.14159265358979323846;
        // The squares of the two gains add up to 1, so panning keeps a voice's power. The player's
        // 0.62 gives about 0.56 left and 0.83 right.
        const float left = static_cast<float>(std::cos(timbre.pan * pi / 2));
        const float right = static_cast<float>(std::sin(timbre.pan * pi / 2));
        for (size_t i = 0; i < frames; ++i) {
            stereo[2 * i] += mono[i] * left;
            stereo[2 * i + 1] += mono[i] * right;
        }
    }
    // The room adds no frames, so its tail is cut at the track's end; fading comes after it for
    // that reason.
    RoomReverb(rate, 0.5, 0.5).Process(stereo, kRoom);
    Level::FadeEnds(stereo, rate, 0.0, 0.05);
    Level::Normalise(stereo, rate, -20, -1);
    return true;
}

}  // namespace songgen
