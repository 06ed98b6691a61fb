// Start-up and the idle main menu, as the program runs them. BM_LaunchToInteractive starts the
// game from nothing (the art decoded ahead, the window opened, the start-up scene and the load
// of the game scene behind the loading overlay) and times the first frame whose main-menu
// buttons react; run first in its process, so that the window's start loads SDL's and the GL
// driver's libraries as a fresh launch does. BM_IdleMenu then leaves the menu idle for ten
// seconds: the spacing of the frames' starts (mean, standard deviation, worst), the main
// thread's CPU (and the engine's share of it, less SDL's and the GL driver's), the whole
// process's, and memory (resident, the GL driver's mapped libraries
// apart, the C heap).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/backends.h"
#include "bench/play_session.h"
#include "bench/process_stats.h"
#include "engine/backend/library_calls.h"

namespace {

using Clock = std::chrono::steady_clock;

void ReportMemory(benchmark::State& state) {
    const bench::Memory m = bench::ReadMemory();
    state.counters["resident_mb"] = m.residentMb;
    state.counters["gl_driver_mb"] = m.glDriverMb;
    state.counters["resident_without_gl_driver_mb"] = m.residentMb - m.glDriverMb;
    state.counters["heap_in_use_mb"] = m.heapInUseMb;
    state.counters["heap_held_mb"] = m.heapHeldMb;
}

void BM_LaunchToInteractive(benchmark::State& state, bench::On on) {
    for (auto _ : state) {
        std::string error;
        bench::PlaySession::Options options;
        options.on = on;
        std::unique_ptr<bench::PlaySession> session = bench::PlaySession::Start(options, error);
        if (!session) {
            state.SkipWithError(error.c_str());
            return;
        }
        const bench::PlaySession::StartupTimes& t = session->Startup();
        state.counters["first_frame_ms"] = t.firstFrame * 1e3;
        state.counters["interactive_ms"] = t.interactive * 1e3;
        // The start-up's own waits, 0.25 s before the game scene's load and 0.05 s after, start
        // with the first frame; what comes after them is the rest of the start-up's work. (Headless
        // frames run back to back, each 1/60 s of the game's time.)
        if (on == bench::On::Sdl) state.counters["after_the_waits_ms"] = (t.interactive - t.firstFrame - 0.30) * 1e3;
        state.counters["frames"] = t.frames;
        state.SetLabel(bench::RendererName(session->Eng().GetBackend()));
    }
}

void BM_IdleMenu(benchmark::State& state, bench::On on) {
    std::string error;
    bench::PlaySession::Options options;
    options.on = on;
    std::unique_ptr<bench::PlaySession> session = bench::PlaySession::Start(options, error);
    if (!session) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The menu settles (its panel's entrance) before it is measured.
    for (int i = 0; i < 60; ++i) {
        session->Frame();
        session->Pace();
    }
    const int frames = 600;
    std::vector<double> starts;
    starts.reserve(frames + 1);
    double mainCpu = 0, processCpu = 0, libraryCpu = 0, wall = 0;
    int displayPaced = 0;
    lf::LibraryCalls::SetTiming(true);
    for (auto _ : state) {
        const int64_t mainBefore = bench::ThreadScheduledNs(), processBefore = bench::ProcessScheduledNs();
        const int64_t libraryBefore = lf::LibraryCalls::CpuNs();
        const Clock::time_point begin = Clock::now();
        for (int i = 0; i < frames; ++i) {
            starts.push_back(std::chrono::duration<double>(Clock::now() - begin).count());
            session->Frame();
            session->Pace();
            if (bench::DisplayPacedLastFrame(session->Eng().GetBackend())) ++displayPaced;
        }
        wall = std::chrono::duration<double>(Clock::now() - begin).count();
        mainCpu = static_cast<double>(bench::ThreadScheduledNs() - mainBefore) * 1e-9;
        processCpu = static_cast<double>(bench::ProcessScheduledNs() - processBefore) * 1e-9;
        libraryCpu = static_cast<double>(lf::LibraryCalls::CpuNs() - libraryBefore) * 1e-9;
    }
    lf::LibraryCalls::SetTiming(false);
    double sum = 0, worst = 0;
    for (size_t i = 1; i < starts.size(); ++i) {
        const double gap = starts[i] - starts[i - 1];
        sum += gap;
        worst = std::max(worst, gap);
    }
    const double count = static_cast<double>(starts.size() - 1);
    const double mean = sum / count;
    double squares = 0;
    for (size_t i = 1; i < starts.size(); ++i) squares += std::pow(starts[i] - starts[i - 1] - mean, 2);
    ReportMemory(state);
    state.SetLabel(bench::RendererName(session->Eng().GetBackend()));
    if (on == bench::On::Headless) return;  // its frames run back to back: only its memory tells
    state.counters["frame_interval_mean_ms"] = mean * 1e3;
    state.counters["frame_interval_sigma_ms"] = std::sqrt(squares / count) * 1e3;
    state.counters["frame_interval_worst_ms"] = worst * 1e3;
    // The frames whose wait the display's vsync did, the rest held by the pacer's sleep.
    state.counters["display_paced_percent"] = displayPaced * 100.0 / frames;
    state.counters["main_thread_cpu_percent"] = mainCpu / wall * 100;
    // The main thread's less what it spent in SDL and the GL driver (events, drawing, presents).
    state.counters["engine_cpu_percent"] = (mainCpu - libraryCpu) / wall * 100;
    state.counters["process_cpu_percent"] = processCpu / wall * 100;
}

}  // namespace

void bench::RegisterStartupBenchmarks(On on) {
    benchmark::RegisterBenchmark(("BM_LaunchToInteractive" + Suffix(on)).c_str(), BM_LaunchToInteractive, on)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_IdleMenu" + Suffix(on)).c_str(), BM_IdleMenu, on)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
}
