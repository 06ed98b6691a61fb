/*
 * Times the stages of making a song, one by one and then as the whole command, to show which of
 * them the time goes to. The stage benchmarks compose the same fixed song and, apart from the font
 * load, prepare their input before the timed loop, so each figure covers its own stage. All but
 * the font load also report how many seconds of audio they get through per second of work. Nothing
 * is registered until RegisterSongBenchmarks is called.
 */
#include "bench/song_bench.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/song_gen/compose/composer.h"
#include "tools/song_gen/render/instrumental_renderer.h"
#include "tools/song_gen/render/ogg_writer.h"
#include "tools/song_gen/render/vocal_renderer.h"
#include "tools/song_gen/song_gen_command.h"

namespace bench {

namespace {

// Shared with the command, so the stages are measured at the sample rate it uses.
constexpr int kRate = songgen::SongGenCommand::kRate;

// The JSON in BM_SongGenWholeSong repeats these values. Change both together, or the whole run and
// its stages will measure different songs.
songgen::SongDescription Description(double seconds) {
    songgen::SongDescription d;
    d.id = "bench_song";
    d.name = "Bench Song";
    d.bpm = 120;
    d.key = 4;
    d.lengthSeconds = seconds;
    d.style = "pop";
    d.seed = 99;
    return d;
}

void SetRealTime(benchmark::State& state, double audioSeconds) {
    // The library multiplies the value by the iterations and divides by the elapsed time: 90 s of
    // audio rendered 3 times in 4.5 s gives 60.
    state.counters["x_real_time"] = benchmark::Counter(audioSeconds, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["audio_s"] = audioSeconds;
}

void BM_SongFontLoad(benchmark::State& state) {
    for (auto _ : state) {
        // Made inside the loop so that each iteration opens a new renderer; destroying it is timed
        // as well.
        songgen::InstrumentalRenderer renderer;
        std::string error;
        if (!renderer.Open(kRate, {}, error)) state.SkipWithError(error.c_str());
    }
}

void BM_SongInstrumental(benchmark::State& state) {
    const songgen::Score score = songgen::Compose(Description(static_cast<double>(state.range(0))));
    songgen::InstrumentalRenderer renderer;
    std::string error;
    // Opened once, ahead of the loop, which keeps the cost seen in BM_SongFontLoad out of the
    // rendering time.
    if (!renderer.Open(kRate, {}, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<float> stereo;
    for (auto _ : state)
        if (!renderer.Render(score, stereo, error)) state.SkipWithError(error.c_str());
    SetRealTime(state, score.lengthSeconds);
}

void BM_SongVocal(benchmark::State& state) {
    const songgen::Score score = songgen::Compose(Description(static_cast<double>(state.range(0))));
    std::vector<float> stereo;
    std::string error;
    for (auto _ : state)
        if (!songgen::RenderVocal(score, kRate, stereo, error)) state.SkipWithError(error.c_str());
    // The composed score's own length is used, not the length asked for, since the two may differ.
    SetRealTime(state, score.lengthSeconds);
}

void BM_SongEncodeOgg(benchmark::State& state) {
    const songgen::Score score = songgen::Compose(Description(static_cast<double>(state.range(0))));
    std::vector<float> stereo;
    std::string error, bytes;
    // The encoder needs real audio to work on; rendering it here leaves that time out of the
    // result.
    if (!songgen::RenderInstrumental(score, kRate, stereo, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
        if (!songgen::EncodeOgg(stereo, kRate, 1, bytes, error)) state.SkipWithError(error.c_str());
    SetRealTime(state, score.lengthSeconds);
    // Size of the last encoding, with 1024 bytes to the kB: 1,536,000 bytes for 90 s are 1500 kB
    // over 1.5 minutes, so 1000.
    state.counters["kB_per_minute"] = static_cast<double>(bytes.size()) / 1024 / (score.lengthSeconds / 60);
}

// song_gen's whole run for one song: the description read, composed, both tracks rendered,
// encoded and written with the three source charts.
void BM_SongGenWholeSong(benchmark::State& state) {
    // The process id keeps two benchmark processes running at once out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lanefall_song_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path description = folder / "bench_song.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is read below.
    std::ofstream(description) << R"({"id": "bench_song", "name": "Bench Song", "bpm": 120, "key": 4, "minor": false, "length": )"
                               << state.range(0) << R"(, "style": "pop", "seed": 99, "tutorial": false})";
    songgen::SongDescription d;
    std::string error;
    songgen::ReadDescription(description, d, error);
    // Composed here only to learn the length for the report; the timed command reads and composes
    // the song again itself.
    const double seconds = songgen::Compose(d).lengthSeconds;
    // These take the command's messages, and err supplies the reason if it fails.
    std::ostringstream out, err;
    for (auto _ : state)
        if (songgen::SongGenCommand::Run({description.string(), (folder / "out").string()}, out, err) != 0)
            state.SkipWithError(err.str().c_str());
    SetRealTime(state, seconds);
    std::filesystem::remove_all(folder);
}

}  // namespace

void RegisterSongBenchmarks() {
    // Three fixed iterations replace the library's own search for a count. UseRealTime makes the
    // rates count wall time, including work done on other threads. The argument 90 below is the
    // song length in seconds.
    benchmark::RegisterBenchmark("BM_SongFontLoad", BM_SongFontLoad)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
    benchmark::RegisterBenchmark("BM_SongInstrumental", BM_SongInstrumental)->Arg(90)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
    benchmark::RegisterBenchmark("BM_SongVocal", BM_SongVocal)->Arg(90)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
    benchmark::RegisterBenchmark("BM_SongEncodeOgg", BM_SongEncodeOgg)->Arg(90)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
    benchmark::RegisterBenchmark("BM_SongGenWholeSong", BM_SongGenWholeSong)->Arg(90)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
}

}  // namespace bench
