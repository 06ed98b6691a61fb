// What the driver's until step costs a frame: the busiest chart at HARD played to its win by the
// autoplay bot (as BM_PlayBusiestChart plays it), with an until step's comparisons checked before
// every frame, as the driver checks them: a button, the record, the run and the screen stack,
// {"buttons.PlayScreen/ButtonPause": true, "data.Gold": 0, "play.heart": 5, "screens.-1":
// "PlayScreen"}, which all hold during play, so that every frame compares all four (the step
// would end there; here they are only checked). `none` checks nothing (the play alone);
// `whole_snapshot` answers every path from the whole snapshot, made again for each check (how
// the step used to work); `paths` answers each path on its own, as the driver does now.
// Reported, after the first second of play: the check's time and heap allocations a frame, the
// whole frame's (check and frame together), and the frames the comparisons held.
// BM_RecordedPlay: the same play recorded as --record records it (each frame's length, song
// clock advance and events kept as text) or not: the frame's time and heap allocations after
// the first second, the recording's bytes a frame and the time its file takes to write.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/alloc_counter.h"
#include "bench/backends.h"
#include "bench/chart_density.h"
#include "bench/frame_times.h"
#include "bench/play_session.h"
#include "engine/app/run_recorder.h"
#include "engine/app/snapshot_query.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kMaxFrames = 60 * 60 * 5;

enum class Check { None, WholeSnapshot, Paths };

// The game's hooks without their answers of single paths: every path is looked up in the
// whole snapshot.
class WholeSnapshotHooks : public lf::DriverHooks {
public:
    explicit WholeSnapshotHooks(lf::DriverHooks& game) : game_(game) {}
    void Snapshot(lf::Json& out) override { game_.Snapshot(out); }
    bool StartupDone() override { return game_.StartupDone(); }
    bool FindButton(std::string_view path, lf::ButtonSpot& spot, std::string& error) override {
        return game_.FindButton(path, spot, error);
    }
    lf::Vec2 TouchPoint(float x, std::optional<float> y) override { return game_.TouchPoint(x, y); }
    bool SetAutoplay(bool on, std::string& error) override { return game_.SetAutoplay(on, error); }
    bool StartPlay(const std::string& song, const std::string& diff, std::string& error) override {
        return game_.StartPlay(song, diff, error);
    }

private:
    lf::DriverHooks& game_;
};

// The busiest HARD chart started as --play starts it, its count-down run; null, the benchmark
// skipped with the reason, when it cannot be.
std::unique_ptr<bench::PlaySession> StartBusiestPlay(benchmark::State& state, bench::On on) {
    std::string error;
    bench::PlaySession::Options options;
    options.on = on;
    std::unique_ptr<bench::PlaySession> session = bench::PlaySession::Start(options, error);
    if (session) {
        const bench::DensestChart chart =
            session->Songs() ? bench::DensestChart::Of(*session->Songs(), Difficult::HARD) : bench::DensestChart{};
        if (chart.song < 0) error = "no song has a HARD chart";
        else if (!session->Play(chart.song, Difficult::HARD, error)) {}
        else if (!session->RunCountDown()) error = "the count-down never ended";
    }
    if (!session || !error.empty()) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    return session;
}

void BM_UntilStep(benchmark::State& state, bench::On on, Check check) {
    std::unique_ptr<bench::PlaySession> session = StartBusiestPlay(state, on);
    if (!session) return;
    const lf::Json until = {
        {"buttons.PlayScreen/ButtonPause", true}, {"data.Gold", 0}, {"play.heart", 5}, {"screens.-1", "PlayScreen"}};
    WholeSnapshotHooks whole(session->Hooks());
    lf::DriverHooks& hooks = check == Check::WholeSnapshot ? static_cast<lf::DriverHooks&>(whole) : session->Hooks();
    lf::SnapshotQuery query(session->Eng(), hooks, until);
    const lf::GameClock& clock = session->Eng().Clock();
    bench::FrameTimes checks(kMaxFrames), frames(kMaxFrames);
    uint64_t steadyFrames = 0, checkAllocations = 0, frameAllocations = 0, heldFrames = 0;
    bool held = false;
    for (auto _ : state) {
        const double playFrom = clock.RealTimeD();
        for (size_t i = 0; session->Playing() && i < kMaxFrames; ++i) {
            const uint64_t allocationsBefore = bench::Allocations();
            const Clock::time_point start = Clock::now();
            if (check != Check::None) held = query.Holds();
            const Clock::time_point checked = Clock::now();
            const uint64_t allocationsChecked = bench::Allocations();
            session->Frame();
            const Clock::time_point end = Clock::now();
            if (!session->Playing() || clock.RealTimeD() - playFrom <= 1.0) {
                session->Pace();
                continue;
            }
            ++steadyFrames;
            heldFrames += held ? 1 : 0;
            checkAllocations += allocationsChecked - allocationsBefore;
            frameAllocations += bench::Allocations() - allocationsBefore;
            checks.Add(std::chrono::duration<double>(checked - start).count());
            frames.Add(std::chrono::duration<double>(end - start).count());
            session->Pace();
        }
    }
    const double steady = steadyFrames ? static_cast<double>(steadyFrames) : 1.0;
    state.counters["frames"] = static_cast<double>(steadyFrames);
    state.counters["check_median_us"] = checks.Median() * 1e6;
    state.counters["check_allocs_per_frame"] = static_cast<double>(checkAllocations) / steady;
    state.counters["frame_median_us"] = frames.Median() * 1e6;
    state.counters["allocs_per_frame"] = static_cast<double>(frameAllocations) / steady;
    state.counters["held_frames"] = static_cast<double>(heldFrames);
}

void BM_RecordedPlay(benchmark::State& state, bench::On on, bool recorded) {
    std::unique_ptr<bench::PlaySession> session = StartBusiestPlay(state, on);
    if (!session) return;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "lanefall_bench_recording.json";
    lf::RunRecorder recorder(session->Eng(), session->Hooks(), file, 0);
    if (recorded) session->Eng().SetFrameWatcher(&recorder);
    const lf::GameClock& clock = session->Eng().Clock();
    bench::FrameTimes frames(kMaxFrames);
    uint64_t steadyFrames = 0, allocations = 0;
    double writeSeconds = 0;
    for (auto _ : state) {
        const double playFrom = clock.RealTimeD();
        for (size_t i = 0; session->Playing() && i < kMaxFrames; ++i) {
            const uint64_t allocationsBefore = bench::Allocations();
            const Clock::time_point start = Clock::now();
            session->Frame();
            const Clock::time_point end = Clock::now();
            if (session->Playing() && clock.RealTimeD() - playFrom > 1.0) {
                ++steadyFrames;
                allocations += bench::Allocations() - allocationsBefore;
                frames.Add(std::chrono::duration<double>(end - start).count());
            }
            session->Pace();
        }
        session->Eng().SetFrameWatcher(nullptr);
        if (recorded) {
            const Clock::time_point start = Clock::now();
            std::string error;
            if (!recorder.Finish(error)) state.SkipWithError(error.c_str());
            writeSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        }
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
    const double steady = steadyFrames ? static_cast<double>(steadyFrames) : 1.0;
    state.counters["frames"] = static_cast<double>(steadyFrames);
    state.counters["frame_median_us"] = frames.Median() * 1e6;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / steady;
    if (recorded) {
        state.counters["bytes_per_frame"] =
            static_cast<double>(recorder.Bytes()) / static_cast<double>(recorder.Frames() ? recorder.Frames() : 1);
        state.counters["recorded_frames"] = static_cast<double>(recorder.Frames());
        state.counters["write_ms"] = writeSeconds * 1e3;
    }
}

}  // namespace

void bench::RegisterDriverBenchmarks(On on) {
    const struct {
        const char* name;
        Check check;
    } variants[] = {{"none", Check::None}, {"whole_snapshot", Check::WholeSnapshot}, {"paths", Check::Paths}};
    for (const auto& v : variants) {
        benchmark::RegisterBenchmark(("BM_UntilStep" + Suffix(on) + "/" + v.name).c_str(), BM_UntilStep, on, v.check)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    for (const bool recorded : {false, true}) {
        benchmark::RegisterBenchmark(("BM_RecordedPlay" + Suffix(on) + (recorded ? "/recorded" : "/not_recorded")).c_str(),
                                     BM_RecordedPlay, on, recorded)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
}
