/*
 * Writes the song folder with a chart built here, then synthesizes the two tracks, with chart and
 * clicks computed from the same constants so that a note's timeStart is its click's time.
 */
#include "bench/marker_song.h"

#include <vector>

#include "bench/song_folder.h"

namespace bench {
namespace fs = std::filesystem;

namespace {
// 1 + 0.5 × 36 + 2 = 21 s, while the last click starts at 18.5 s, so the whole click fits in the
// buffer.
constexpr double kLength = MarkerSong::kFirstClick + MarkerSong::kBeat * MarkerSong::kClicks + 2.0;

// Stereo, the clicks in one channel (0 left, 1 right), silence in the other.
bool WriteTrack(const fs::path& file, int channel, std::string& error) {
    const size_t frames = static_cast<size_t>(kLength * MarkerSong::kRate);
    std::vector<float> samples(frames * 2, 0.0f);
    for (int k = 0; k < MarkerSong::kClicks; ++k) {
        // Adding 0.5 rounds to the nearest frame. Click 1 is at 1.5 s, frame 72000, and the
        // interleaved samples put it at index 144000 on the left or 144001 on the right.
        const size_t at = static_cast<size_t>((MarkerSong::kFirstClick + k * MarkerSong::kBeat) * MarkerSong::kRate + 0.5);
        for (int i = 0; i < MarkerSong::kClickSamples; ++i) samples[(at + static_cast<size_t>(i)) * 2 + static_cast<size_t>(channel)] = MarkerSong::kClickLevel;
    }
    return SongFolder::WriteWav(file, MarkerSong::kRate, samples, error);
}

lf::Json Chart(const std::string& song, const char* diff) {
    lf::Json data = lf::Json::array();
    for (int k = 0; k < MarkerSong::kClicks; ++k)
        data.push_back({{"timeStart", MarkerSong::kFirstClick + k * MarkerSong::kBeat}, {"pos", k % 4}, {"length", 0}});
    return {{"song", song}, {"bpm", 60.0 / MarkerSong::kBeat}, {"speed", 2.4}, {"diff", diff},
            {"notes", lf::Json::array({{{"mustHitSection", true}, {"sectionData", data}}})}};
}
}  // namespace

bool MarkerSong::Write(const fs::path& dir, std::string& error) {
    return SongFolder::Write(dir, "marker", "Marker", Chart, error) && WriteTrack(dir / "marker" / "inst.wav", 0, error) &&
           WriteTrack(dir / "marker" / "voice.wav", 1, error);
}

}  // namespace bench
