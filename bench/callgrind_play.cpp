// The instructions of a steady frame of play, counted by callgrind: the catalogue's busiest chart
// at HARD, headless, autoplayed from the end of the count-down to the win, with callgrind's
// collection on only around the frames after the first second of play (start-up, the count-down
// and the first second are left out). Run it under
// `valgrind --tool=callgrind --collect-atstart=no`: bench/callgrind_frame.sh does, and divides
// the counts (the whole frame and the renderer's draw in it) by `steady_frames`. Registered only
// when the process runs under valgrind (and built only where valgrind's headers are); elsewhere
// the play benchmarks measure the same run in time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/backends.h"
#include "bench/chart_density.h"
#include "bench/play_session.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>

namespace {

constexpr int kMaxFrames = 60 * 60 * 5;

// One steady frame, the only code callgrind counts.
void CountedFrame(bench::PlaySession& session) {
    CALLGRIND_TOGGLE_COLLECT;
    session.Frame();
    CALLGRIND_TOGGLE_COLLECT;
}

void BM_PlayFrameInstructions(benchmark::State& state) {
    std::string error;
    bench::PlaySession::Options options;
    std::unique_ptr<bench::PlaySession> session = bench::PlaySession::Start(options, error);
    bench::DensestChart chart;
    if (session && session->Songs()) chart = bench::DensestChart::Of(*session->Songs(), Difficult::HARD);
    if (!session) {
    } else if (chart.song < 0) {
        error = "no song has a HARD chart";
    } else if (!session->Play(chart.song, Difficult::HARD, error)) {
    } else if (!session->RunCountDown()) {
        error = "the count-down never ended";
    }
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const lf::GameClock& clock = session->Eng().Clock();
    int frames = 0, steady = 0;
    for (auto _ : state) {
        const double playFrom = clock.RealTimeD();
        while (session->Playing() && frames < kMaxFrames) {
            // Counted once the first second is over; the frame that ends play (the win) is
            // counted as well, one of thousands.
            if (clock.RealTimeD() - playFrom >= 1.0) {
                CountedFrame(*session);
                ++steady;
            } else {
                session->Frame();
            }
            ++frames;
        }
    }
    state.counters["song"] = chart.song;
    state.counters["frames"] = frames;
    state.counters["steady_frames"] = steady;
    state.counters["caught"] = session->Caught();
    state.counters["player_notes"] = session->NotesOfRun();
    state.counters["won_without_miss"] = session->Won() ? 1 : 0;
}

}  // namespace

void bench::RegisterCallgrindBenchmarks() {
    if (!RUNNING_ON_VALGRIND) return;
    benchmark::RegisterBenchmark("BM_PlayFrameInstructions", BM_PlayFrameInstructions)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
}

#else
void bench::RegisterCallgrindBenchmarks() {}
#endif
