/*
 * Makes a song whose two tracks carry a known sound at a known moment. Write has SongFolder lay
 * out the folder with Chart as its callback, then WriteTrack fills each WAV from Burst. The tracks
 * differ in pitch alone, so their bursts cover the same samples.
 */
#include "bench/tone_song.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "bench/song_folder.h"

namespace bench {
namespace fs = std::filesystem;

namespace {
constexpr double kLength = ToneSong::kBurstAt + ToneSong::kBurstSeconds + 3.0;
constexpr int kNotes = 4;
constexpr double kFirstNote = 1.5;  // after the bursts

// Stereo, the same burst in both channels.
bool WriteTrack(const fs::path& file, double hz, std::string& error) {
    const long frames = static_cast<long>(kLength * ToneSong::kRate);
    std::vector<float> mono(static_cast<size_t>(frames));
    ToneSong::Burst(hz, mono.data(), frames);
    std::vector<float> samples(static_cast<size_t>(frames) * 2);
    for (size_t i = 0; i < mono.size(); ++i) samples[2 * i] = samples[2 * i + 1] = mono[i];
    return SongFolder::WriteWav(file, ToneSong::kRate, samples, error);
}

lf::Json Chart(const std::string& song, const char* diff) {
    lf::Json data = lf::Json::array();
    // Notes fall at 1.5, 2.0, 2.5 and 3.0 s, inside the 3.7 s track, with `pos` 0 to 3.
    for (int k = 0; k < kNotes; ++k) data.push_back({{"timeStart", kFirstNote + 0.5 * k}, {"pos", k % 4}, {"length", 0}});
    return {{"song", song}, {"bpm", 120.0}, {"speed", 2.4}, {"diff", diff},
            {"notes", lf::Json::array({{{"mustHitSection", true}, {"sectionData", data}}})}};
}
}  // namespace

void ToneSong::Burst(double hz, float* out, long frames) {
    // Samples 24000 up to, but not including, 33600: 200 whole cycles at 1 kHz, 600 at 3 kHz.
    const long from = std::lround(kBurstAt * kRate), to = from + std::lround(kBurstSeconds * kRate);
    for (long i = 0; i < frames; ++i)
        out[i] = i >= from && i < to ? kLevel * static_cast<float>(std::sin(2 * std::numbers::pi * hz * (i - from) / kRate)) : 0.0f;
}

// The folder goes first because it creates `tone`, where both WAVs are opened; the first failure
// stops the chain.
bool ToneSong::Write(const fs::path& dir, std::string& error) {
    return SongFolder::Write(dir, "tone", "Tones", Chart, error) && WriteTrack(dir / "tone" / "inst.wav", kInstrumentalHz, error) &&
           WriteTrack(dir / "tone" / "voice.wav", kVocalHz, error);
}

}  // namespace bench
