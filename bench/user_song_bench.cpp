// Reading a song of the player's own, as Free play does when its folder is new or changed: the
// song.json, three source charts through the chart importer, and both tracks (a minute of stereo
// Ogg Vorbis at 44.1 kHz each, as the song generator makes them) decoded whole; and the look
// again at an unchanged folder that every later visit of Free play makes.
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/core/user_song_library.h"
#include "game/core/user_song_reader.h"

namespace {
namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr double kSeconds = 60;

bool WriteOgg(const fs::path& file, double pitch) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!f) return false;
    std::vector<float> block(2 * 4096);
    const sf_count_t frames = static_cast<sf_count_t>(kSeconds * kRate);
    for (sf_count_t at = 0; at < frames; at += 4096) {
        const sf_count_t n = std::min<sf_count_t>(4096, frames - at);
        for (sf_count_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(at + i) / kRate;
            const float v = static_cast<float>(0.3 * std::sin(2 * M_PI * pitch * t) * (0.6 + 0.4 * std::sin(2 * M_PI * 2 * t)));
            block[static_cast<size_t>(2 * i)] = v;
            block[static_cast<size_t>(2 * i + 1)] = -v;
        }
        sf_writef_float(f, block.data(), n);
    }
    sf_close(f);
    return true;
}

// A chart of a note every half second for the minute, in sections of a bar, turn about.
std::string Chart() {
    std::string sections;
    for (int bar = 0; bar < 28; ++bar) {
        std::string rows;
        for (int i = 0; i < 4; ++i) {
            const int ms = 1000 + bar * 2000 + i * 500;
            rows += (i ? "," : "") + std::string("[") + std::to_string(ms) + "," + std::to_string((bar + i) % 4) + ",0]";
        }
        sections += (bar ? "," : "") + std::string(R"({"lengthInSteps":16,"mustHitSection":)") + (bar % 2 ? "true" : "false") +
                    R"(,"sectionNotes":[)" + rows + "]}";
    }
    return R"({"song":{"song":"Bench","bpm":120,"speed":2,"needsVoices":true,"notes":[)" + sections + "]}}";
}

struct SongFolder {
    fs::path songs = fs::temp_directory_path() / ("lanefall_user_song_bench_" + std::to_string(::getpid()));
    fs::path folder = songs / "bench_song";
    bool ok = false;
    SongFolder() {
        fs::create_directories(folder);
        std::ofstream(folder / "song.json") << R"({"name": "Bench", "difficulties": ["EASY", "NORMAL", "HARD"]})";
        for (const char* d : {"easy", "normal", "hard"}) std::ofstream(folder / ("bench_song_" + std::string(d) + ".src.json")) << Chart();
        ok = WriteOgg(folder / "bench_song_inst.ogg", 220) && WriteOgg(folder / "bench_song_voice.ogg", 440);
    }
    ~SongFolder() { fs::remove_all(songs); }
};

const lf::AudioClip* NoClip(const fs::path&) {
    static lf::AudioClip clip;
    return &clip;
}

void BM_UserSongRead(benchmark::State& state) {
    SongFolder song;
    if (!song.ok) {
        state.SkipWithError("the bench's Ogg tracks could not be written");
        return;
    }
    for (auto _ : state) {
        UserSong read = UserSongReader::Read(song.folder, NoClip);
        if (!read.Playable()) {
            state.SkipWithError(read.problem.c_str());
            return;
        }
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_UserSongRead)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UserSongLibraryUnchanged(benchmark::State& state) {
    SongFolder song;
    UserSongLibrary library;
    library.Refresh(song.songs);
    if (library.Count() != 1 || !library.At(0)->Playable()) {
        state.SkipWithError("the bench's song could not be read");
        return;
    }
    for (auto _ : state) {
        library.Refresh(song.songs);
        benchmark::DoNotOptimize(library.At(0));
    }
}
BENCHMARK(BM_UserSongLibraryUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
