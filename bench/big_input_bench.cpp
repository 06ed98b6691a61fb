// Start-up with the largest inputs the game takes, which must cost time in proportion to their
// size: a chart of many notes at one time (every note's pool object made before the run, each
// woken once and returned) and a figure of many parts (read by name, each an object in the
// world and a quad in the menus), at 10,000, 100,000 and the largest taken (the most notes that
// fit in one file; the most parts a figure may have, each with a parent, its place, turn, size and a
// turn in the idle animation; a figure of 100,000 parts is refused, and how soon is measured). Each
// reports the program's start-up to the main menu, the first frames' worst, the play of the song
// from its start to the start popup, and the run's end (the engine torn down).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/backends.h"
#include "bench/big_inputs.h"
#include "bench/play_session.h"
#include "bench/process_stats.h"
#include "engine/skeleton/skeleton_data.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/gameplay/object_move.h"
#include "game/gameplay/pool_warmup.h"
#include "game/ui/gui_manager.h"
#include "game/util/simple_pool.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

bool StartPopupShown() {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return false;
    for (const auto& p : gui->showingPopups)
        if (p && p->GetID() == UI_PANEL::PopupStart) return true;
    return false;
}

fs::path TempFolder() {
    std::string dir = (fs::temp_directory_path() / "lanefall_big_XXXXXX").string();
    return mkdtemp(dir.data()) ? fs::path(dir) : fs::path();
}

// Start-up on `assets`, a run of `song` at HARD to its start popup, then the end of the run.
void StartAndPlay(benchmark::State& state, const fs::path& assets, int song, bool refusable = false) {
    bench::PlaySession::Options options;
    options.assetsDir = assets;
    std::string error;
    const Clock::time_point launch = Clock::now();
    int64_t cpu = bench::ThreadScheduledNs();
    // The main thread's CPU time since the last mark: on a busy machine the wall time is mostly
    // the wait for a core.
    auto cpuMs = [&cpu] {
        const int64_t now = bench::ThreadScheduledNs();
        const double ms = static_cast<double>(now - cpu) * 1e-6;
        cpu = now;
        return ms;
    };
    std::unique_ptr<bench::PlaySession> session = bench::PlaySession::Start(options, error);
    state.counters["startup_ms"] = MsSince(launch);
    state.counters["startup_cpu_ms"] = cpuMs();
    if (!session) {
        // A file past the limits stops the start-up, naming it.
        if (refusable) {
            state.counters["refused"] = 1;
            state.SetLabel(error.substr(0, error.find('\n')).substr(0, 160));
        } else {
            state.SkipWithError(error.c_str());
        }
        return;
    }
    // The main menu's first frames (the figure drawn in it).
    double worst = 0;
    for (int i = 0; i < 10; ++i) {
        const Clock::time_point frame = Clock::now();
        session->Frame();
        worst = std::max(worst, MsSince(frame));
    }
    state.counters["menu_frame_worst_ms"] = worst;
    cpuMs();
    const Clock::time_point play = Clock::now();
    if (!session->Play(song, Difficult::HARD, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    int frames = 0;
    for (; frames < 600 && !StartPopupShown(); ++frames) session->Frame();
    if (!StartPopupShown()) {
        state.SkipWithError("the start popup never showed");
        return;
    }
    state.counters["play_to_start_popup_ms"] = MsSince(play);
    state.counters["play_to_start_popup_cpu_ms"] = cpuMs();
    state.counters["frames_to_start_popup"] = frames;
    // The count-down, at whose end the catcher (and the world's figure on it) comes in, and the
    // first second of play.
    worst = 0;
    for (int i = 0; i < 60 * 10 && !session->Playing(); ++i) {
        const Clock::time_point frame = Clock::now();
        session->Frame();
        worst = std::max(worst, MsSince(frame));
    }
    for (int i = 0; i < 60; ++i) {
        const Clock::time_point frame = Clock::now();
        session->Frame();
        worst = std::max(worst, MsSince(frame));
    }
    state.counters["count_down_and_play_frame_worst_ms"] = worst;
    int made = 0;
    for (const SimplePool::Census& c : SimplePool::Counts()) made += c.made;
    state.counters["pool_objects"] = made;
    state.counters["objects"] = static_cast<double>(session->Eng().GetWorld().ObjectCount());
    state.counters["resident_mb"] = bench::ReadMemory().residentMb;
    const Clock::time_point end = Clock::now();
    session.reset();
    state.counters["end_of_run_ms"] = MsSince(end);
}

void BM_BigChart(benchmark::State& state) {
    const int notes = state.range(0) > 0 ? static_cast<int>(state.range(0)) : bench::BigInputs::LargestChart();
    const fs::path dir = TempFolder();
    size_t bytes = 0;
    std::string error;
    if (dir.empty() || !bench::BigInputs::WriteChart(dir, notes, bytes, error)) {
        state.SkipWithError(dir.empty() ? "cannot make a temporary folder" : error.c_str());
        return;
    }
    for (auto _ : state) StartAndPlay(state, dir, bench::BigInputs::kChartSong);
    state.counters["notes"] = notes;
    state.counters["file_mb"] = static_cast<double>(bytes) / 1e6;
    std::error_code ec;
    fs::remove_all(dir, ec);
}

void BM_BigFigure(benchmark::State& state) {
    const bool largest = state.range(0) == 0;
    const int parts = largest ? bench::BigInputs::LargestFigure() : static_cast<int>(state.range(0));
    const fs::path dir = TempFolder();
    size_t bytes = 0;
    std::string error;
    if (dir.empty() || !bench::BigInputs::WriteFigure(dir, parts, largest, bytes, error)) {
        state.SkipWithError(dir.empty() ? "cannot make a temporary folder" : error.c_str());
        return;
    }
    // The tutorial: the player's figure on the play screen. Past the most parts a figure may have,
    // the start-up refuses the file.
    for (auto _ : state) StartAndPlay(state, dir, 0, parts > static_cast<int>(lf::SkeletonData::kMaxParts));
    state.counters["parts"] = parts;
    state.counters["file_mb"] = static_cast<double>(bytes) / 1e6;
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// The note pool filled with `count` notes (each made, woken once and returned), after start-up.
void BM_PoolFill(benchmark::State& state) {
    std::string error;
    std::unique_ptr<bench::PlaySession> session = bench::PlaySession::Start({}, error);
    GameplayController* controller = session ? GameplayController::Current() : nullptr;
    ObjectMove* note = controller ? controller->noteTemplate.Get() : nullptr;
    if (!note) {
        state.SkipWithError(session ? "the game scene has no note template" : error.c_str());
        return;
    }
    const int count = static_cast<int>(state.range(0));
    double ms = 0;
    for (auto _ : state) {
        const Clock::time_point fill = Clock::now();
        PoolWarmup::Fill(&note->Object(), count);
        ms = MsSince(fill);
    }
    state.counters["pool"] = SimplePool::GetStackCount(&note->Object());
    state.counters["per_note_us"] = ms * 1e3 / count;
    const Clock::time_point end = Clock::now();
    session.reset();
    state.counters["end_of_run_ms"] = MsSince(end);
}

}  // namespace

void bench::RegisterBigInputBenchmarks() {
    benchmark::RegisterBenchmark("BM_PoolFill", BM_PoolFill)->ArgName("notes")->Arg(10000)->Arg(100000)
        ->Iterations(1)->Unit(benchmark::kMillisecond);
    // 0: the largest the game takes.
    benchmark::RegisterBenchmark("BM_BigChart", BM_BigChart)->ArgName("notes")->Arg(10000)->Arg(100000)->Arg(0)
        ->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BigFigure", BM_BigFigure)->ArgName("parts")->Arg(10000)->Arg(100000)->Arg(0)
        ->Iterations(1)->Unit(benchmark::kMillisecond);
}
