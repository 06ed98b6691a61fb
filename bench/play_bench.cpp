// Play of the catalogue's busiest chart at HARD, autoplayed, as --play starts it: the whole
// frame's time and the main thread's CPU time in it, the engine's share of that (less what SDL
// and the GL driver took), each as median and 99th percentile; heap allocations per frame after
// the first second of play (none is the mark), the engine's apart from SDL's and the GL
// driver's and from other threads'; the draw calls and texture binds per frame and of the
// busiest frame, whether the bot won without a miss, on each back-end (in the window, with the
// renderer the game picks); and the sync of the notes with the instrumental
// (headless): how far each player note's arrival at the target line is from the moment the
// instrumental is heard at its time, in a steady run and after the sound device jumps 100 ms
// ahead in the middle of the song.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "bench/alloc_counter.h"
#include "bench/backends.h"
#include "bench/chart_density.h"
#include "bench/frame_times.h"
#include "bench/note_arrivals.h"
#include "bench/play_session.h"
#include "bench/process_stats.h"
#include "engine/backend/library_calls.h"
#include "engine/audio/timekeeping_audio_device.h"
#include "game/audio/audio_assistant.h"
#include "game/gameplay/gameplay_controller.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kMaxFrames = 60 * 60 * 5;  // five minutes of play at 60 Hz

// Start-up, then the count-down of the busiest HARD chart; null (the benchmark skipped) when
// any of it fails.
std::unique_ptr<bench::PlaySession> StartBusiest(benchmark::State& state, bench::On on, bench::DensestChart& chart) {
    std::string error;
    bench::PlaySession::Options options;
    options.on = on;
    std::unique_ptr<bench::PlaySession> session = bench::PlaySession::Start(options, error);
    if (session) {
        chart = session->Songs() ? bench::DensestChart::Of(*session->Songs(), Difficult::HARD) : bench::DensestChart{};
        if (chart.song < 0) error = "no song has a HARD chart";
        else if (!session->Play(chart.song, Difficult::HARD, error)) {}
        else if (!session->RunCountDown()) error = "the count-down never ended";
        else return session;
    }
    state.SkipWithError(error.c_str());
    return nullptr;
}

void ReportChart(benchmark::State& state, const bench::DensestChart& chart) {
    state.counters["song"] = chart.song;
    state.counters["notes_per_second"] = chart.notesPerSecond;
}

void ReportOutcome(benchmark::State& state, const bench::PlaySession& session) {
    state.counters["caught"] = session.Caught();
    state.counters["player_notes"] = session.NotesOfRun();
    state.counters["won_without_miss"] = session.Won() ? 1 : 0;
}

void BM_PlayBusiestChart(benchmark::State& state, bench::On on) {
    bench::DensestChart chart;
    std::unique_ptr<bench::PlaySession> session = StartBusiest(state, on, chart);
    if (!session) return;
    lf::GameClock& clock = session->Eng().Clock();
    // Wall time of the frame (the present included, and with it any wait for the display), the
    // main thread's CPU time in it, and that CPU time less what SDL and the GL driver took.
    bench::FrameTimes times(kMaxFrames), cpu(kMaxFrames), engineCpu(kMaxFrames);
    uint64_t frames = 0, steadyFrames = 0, steadyAllocations = 0, allocatingFrames = 0, firstSecondAllocations = 0;
    bench::AllocationsBy steadyBy;
    int busiestDraws = 0, busiestBinds = 0;
    int64_t steadyDraws = 0, steadyBinds = 0;
    lf::LibraryCalls::SetTiming(true);
    for (auto _ : state) {
        const double playFrom = clock.RealTimeD();
        while (session->Playing() && frames < kMaxFrames) {
            const uint64_t allocationsBefore = bench::Allocations();
            const bench::AllocationsBy byBefore = bench::AllocationsByWhom();
            const int64_t libraryBefore = lf::LibraryCalls::CpuNs();
            const int64_t cpuBefore = bench::ThreadCpuNs();
            const Clock::time_point start = Clock::now();
            session->Frame();
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            const double cpuSeconds = static_cast<double>(bench::ThreadCpuNs() - cpuBefore) * 1e-9;
            const double librarySeconds = static_cast<double>(lf::LibraryCalls::CpuNs() - libraryBefore) * 1e-9;
            const uint64_t allocations = bench::Allocations() - allocationsBefore;
            const bench::AllocationsBy byAfter = bench::AllocationsByWhom();
            ++frames;
            // The frame that ends the run (the win) is not play.
            if (session->Playing()) {
                times.Add(seconds);
                cpu.Add(cpuSeconds);
                engineCpu.Add(cpuSeconds - librarySeconds);
                const lf::DrawCounts counts = session->Eng().GetBackend().LastFrameDrawCounts();
                if (clock.RealTimeD() - playFrom <= 1.0) {
                    firstSecondAllocations += allocations;
                } else {
                    ++steadyFrames;
                    steadyAllocations += allocations;
                    steadyBy.engine += byAfter.engine - byBefore.engine;
                    steadyBy.libraries += byAfter.libraries - byBefore.libraries;
                    steadyBy.otherThreads += byAfter.otherThreads - byBefore.otherThreads;
                    if (allocations != 0) ++allocatingFrames;
                    steadyDraws += counts.drawCalls;
                    steadyBinds += counts.textureBinds;
                }
                if (counts.drawCalls > busiestDraws) {
                    busiestDraws = counts.drawCalls;
                    busiestBinds = counts.textureBinds;
                }
            }
            session->Pace();
        }
    }
    lf::LibraryCalls::SetTiming(false);
    auto perSteadyFrame = [&](double total) { return steadyFrames ? total / static_cast<double>(steadyFrames) : 0; };
    ReportChart(state, chart);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["frame_median_us"] = times.Median() * 1e6;
    state.counters["frame_p99_us"] = times.Percentile(0.99) * 1e6;
    state.counters["cpu_median_us"] = cpu.Median() * 1e6;
    state.counters["cpu_p99_us"] = cpu.Percentile(0.99) * 1e6;
    state.counters["engine_cpu_median_us"] = engineCpu.Median() * 1e6;
    state.counters["engine_cpu_p99_us"] = engineCpu.Percentile(0.99) * 1e6;
    state.counters["allocs_first_second"] = static_cast<double>(firstSecondAllocations);
    state.counters["allocs_per_frame"] = perSteadyFrame(static_cast<double>(steadyAllocations));
    state.counters["allocs_engine_per_frame"] = perSteadyFrame(static_cast<double>(steadyBy.engine));
    state.counters["allocs_sdl_gl_per_frame"] = perSteadyFrame(static_cast<double>(steadyBy.libraries));
    state.counters["allocs_other_threads_per_frame"] = perSteadyFrame(static_cast<double>(steadyBy.otherThreads));
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["draw_calls_per_frame"] = perSteadyFrame(static_cast<double>(steadyDraws));
    state.counters["texture_binds_per_frame"] = perSteadyFrame(static_cast<double>(steadyBinds));
    state.counters["busiest_draw_calls"] = busiestDraws;
    state.counters["busiest_texture_binds"] = busiestBinds;
    const bench::Memory memory = bench::ReadMemory();
    state.counters["resident_mb"] = memory.residentMb;
    state.counters["gl_driver_mb"] = memory.glDriverMb;
    state.counters["heap_in_use_mb"] = memory.heapInUseMb;
    state.SetLabel(bench::RendererName(session->Eng().GetBackend()));
    ReportOutcome(state, *session);
}

// The instrumental's heard position, or -1 when it is not playing.
double HeardPosition() {
    AudioAssistant* assistant = AudioAssistant::instance();
    lf::AudioSource* track = assistant ? assistant->songMusic() : nullptr;
    return track && track->IsPlaying() ? track->Time() : -1;
}

void BM_PlaySync(benchmark::State& state) {
    const bool stall = state.range(0) != 0;
    bench::DensestChart chart;
    std::unique_ptr<bench::PlaySession> session = StartBusiest(state, bench::On::Headless, chart);
    if (!session) return;
    lf::TimeKeepingAudioDevice* device = session->Eng().Audio().TimeKeeper();
    const GameplayController* controller = session->Controller();
    if (!device || !controller) {
        state.SkipWithError("no time-keeping device or no controller");
        return;
    }
    const lf::GameClock& clock = session->Eng().Clock();
    const double middle = [&] {
        float last = 0;
        for (const Notes& section : controller->song.notes)
            for (const SectionNotes& note : section.sectionData) last = std::max(last, note.timeStart);
        return last / 2.0;
    }();
    bench::NoteArrivals arrivals(kMaxFrames);
    double measureFrom = 0;
    for (auto _ : state) {
        bool jumped = false;
        for (size_t frame = 0; session->Playing() && frame < kMaxFrames; ++frame) {
            if (stall && !jumped && HeardPosition() >= middle) {
                device->Jump(0.1);  // a device that stalled and caught up
                jumped = true;
                measureFrom = clock.RealTimeD() + 10.0 / 60.0;
            }
            arrivals.BeforeFrame(*controller);
            session->Frame();
            arrivals.AfterFrame(*controller, clock.RealTimeD(), HeardPosition());
        }
    }
    const bench::NoteArrivals::Gap gap = arrivals.LargestGap(measureFrom);
    ReportChart(state, chart);
    state.counters["largest_gap_ms"] = gap.largest * 1e3;
    state.counters["notes_measured"] = gap.notes;
    state.counters["notes_unmeasured"] = gap.unmeasured;
    ReportOutcome(state, *session);
}

}  // namespace

void bench::RegisterPlayBenchmarks(On on) {
    benchmark::RegisterBenchmark(("BM_PlayBusiestChart" + Suffix(on)).c_str(), BM_PlayBusiestChart, on)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    // Sync is the clocks' business: the headless run shows it frame for frame.
    if (on == On::Headless)
        benchmark::RegisterBenchmark("BM_PlaySync", BM_PlaySync)->Arg(0)->Arg(1)->ArgName("stall")->Iterations(1)->Unit(benchmark::kSecond);
}
