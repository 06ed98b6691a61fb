// The sound path end to end, measured against the sound itself: a song played in the real window
// through OpenAL Soft, whose "wave" back-end (chosen by a configuration file written here, named
// by ALSOFT_CONF) writes the mix into a pipe that MixCapture reads as it is written, noting the
// host time of every piece. The song's tracks carry a click at the time of every chart note (the
// instrumental's in the left channel, the vocals' in the right), so the recording says when each
// note's beat is heard, by an instrument of its own: not the positions the game's clock follows.
// Each player note's crossing of the target line is timed from the frames, by when each frame
// was made (its clock's advance) and by when it was shown (its present returned), and set
// against its click: the mean and the worst of (crossing − heard), + when the note is late.
// Halfway through, a frame stalls for 100 ms: the notes before it, and those after the ten frames
// that follow it, are counted apart. Also: how far apart the two tracks' clicks are in the mix. With a display only.
#include <AL/alc.h>
#include <AL/alext.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/backends.h"
#include "bench/marker_song.h"
#include "bench/mix_capture.h"
#include "bench/note_arrivals.h"
#include "bench/play_session.h"
#include "game/audio/audio_assistant.h"

namespace {
namespace fs = std::filesystem;

double NowNs() {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

// Where each click begins in one channel: a sample above the click's level after a quiet
// stretch, from frame `from` on (the game's own sounds stay well below the level).
std::vector<long> Onsets(const std::vector<float>& samples, long from) {
    constexpr float kAbove = bench::MarkerSong::kClickLevel * 0.8f;
    constexpr long kQuiet = 1000;
    std::vector<long> at;
    long lastLoud = -kQuiet;
    for (long i = std::max(0L, from); i < static_cast<long>(samples.size()); ++i) {
        if (std::fabs(samples[static_cast<size_t>(i)]) < kAbove) continue;
        if (i - lastLoud >= kQuiet) at.push_back(i);
        lastLoud = i;
    }
    return at;
}

// The device's output latency as OpenAL Soft reports it, in seconds; -1 when it cannot.
double ReportedLatency() {
    ALCcontext* context = alcGetCurrentContext();
    ALCdevice* device = context ? alcGetContextsDevice(context) : nullptr;
    if (!device || !alcIsExtensionPresent(device, "ALC_SOFT_device_clock")) return -1;
    auto get = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
    if (!get) return -1;
    ALCint64SOFT nanoseconds = 0;
    get(device, ALC_DEVICE_LATENCY_SOFT, 1, &nanoseconds);
    return static_cast<double>(nanoseconds) * 1e-9;
}

bool Playing() {
    AudioAssistant* assistant = AudioAssistant::instance();
    lf::AudioSource* track = assistant ? assistant->songMusic() : nullptr;
    return track && track->IsPlaying();
}

struct Figures {
    double mean = 0, worst = 0;  // ms; worst by size, with its sign
    int notes = 0;
    void Add(double ms) {
        mean += ms;
        ++notes;
        if (std::fabs(ms) > std::fabs(worst)) worst = ms;
    }
    void Report(benchmark::State& state, const std::string& name) {
        state.counters[name + "_mean_ms"] = notes ? mean / notes : 0;
        state.counters[name + "_worst_ms"] = worst;
    }
};

void BM_SyncRecorded(benchmark::State& state) {
    std::string dir = (fs::temp_directory_path() / "lanefall_wave_XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("cannot make a folder for the test assets");
        return;
    }
    const fs::path root = dir;
    std::string error;
    if (!bench::MarkerSong::Write(root / "assets", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench::MixCapture capture;
    if (!capture.Start(root / "mix.pipe", root / "alsoft.conf", bench::MarkerSong::kRate, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    setenv("ALSOFT_CONF", (root / "alsoft.conf").c_str(), 1);

    double latency = -1, stallAtNs = 0, goNs = 0;
    int caught = 0, notes = 0;
    bool won = false, openAl = false;
    std::vector<bench::NoteArrivals::Arrival> arrived;
    for (auto _ : state) {
        bench::PlaySession::Options options;
        options.on = bench::On::Sdl;
        options.assetsDir = root / "assets";
        options.sound = true;
        std::unique_ptr<bench::PlaySession> session = bench::PlaySession::Start(options, error);
        if (!session || !session->Play(1, Difficult::HARD, error) || !session->RunCountDown()) {
            state.SkipWithError(error.empty() ? "the count-down never ended" : error.c_str());
            return;
        }
        goNs = NowNs();
        openAl = session->Eng().Audio().TimeKeeper() == nullptr;
        const GameplayController* controller = session->Controller();
        bench::NoteArrivals arrivals(60 * 60);
        const double middle = bench::MarkerSong::kFirstClick + bench::MarkerSong::kBeat * bench::MarkerSong::kClicks / 2;
        for (int frame = 0; session->Playing() && frame < 60 * 120; ++frame) {
            arrivals.BeforeFrame(*controller);
            const double made = NowNs();
            session->Frame();
            const double shown = NowNs();
            arrivals.AfterFrame(*controller, made, 0, shown);
            if (stallAtNs == 0 && Playing() && AudioAssistant::instance()->songMusic()->Time() >= middle) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a frame that stalls
                stallAtNs = NowNs();
            }
            if (latency < 0) latency = ReportedLatency();
            session->Pace();
        }
        arrived = arrivals.Arrivals();
        caught = session->Caught();
        notes = session->NotesOfRun();
        won = session->Won();
    }  // the session closes the device, and the writer's end of the pipe
    if (!capture.Finish(error)) {
        state.SkipWithError(error.c_str());
        return;
    }

    // The clicks after the count-down (the menu music, before it, stops at the go).
    const double rate = capture.Rate();
    const long from = static_cast<long>((goNs - capture.HeardAtNs(0)) * 1e-9 * rate);
    const std::vector<long> left = Onsets(capture.Channel(0), from), right = Onsets(capture.Channel(1), from);
    long largestOffset = 0;
    for (size_t i = 0; i < left.size() && i < right.size(); ++i)
        if (std::labs(right[i] - left[i]) > std::labs(largestOffset)) largestOffset = right[i] - left[i];

    // Click k is the beat of the note of time kFirstClick + k × kBeat. The notes before the
    // stall, and those after the ten frames that follow it.
    Figures made, shown, madeAfterStall, shownAfterStall;
    int unmatched = 0, inStall = 0;
    const double afterStall = stallAtNs + 10e9 / 60.0;
    for (const bench::NoteArrivals::Arrival& a : arrived) {
        const long k = std::lround((a.timeStart - bench::MarkerSong::kFirstClick) / bench::MarkerSong::kBeat);
        if (k < 0 || static_cast<size_t>(k) >= left.size()) {
            ++unmatched;
            continue;
        }
        const double heard = capture.HeardAtNs(static_cast<double>(left[static_cast<size_t>(k)]));
        const bool before = stallAtNs == 0 || a.at < stallAtNs - 1e9 / 60.0;
        if (!before && a.at < afterStall) {
            ++inStall;
            continue;
        }
        (before ? made : madeAfterStall).Add((a.at - heard) * 1e-6);
        (before ? shown : shownAfterStall).Add((a.shownAt - heard) * 1e-6);
    }

    state.counters["openal"] = openAl ? 1 : 0;
    state.counters["clicks_left"] = static_cast<double>(left.size());
    state.counters["clicks_right"] = static_cast<double>(right.size());
    state.counters["track_offset_samples"] = static_cast<double>(largestOffset);
    state.counters["reported_latency_ms"] = latency * 1e3;
    state.counters["writer_latency_ms"] = capture.LatencyMs();
    state.counters["writer_late_median_ms"] = capture.MedianLatenessMs();
    state.counters["writer_late_max_ms"] = capture.LargestLatenessMs();
    made.Report(state, "made");
    shown.Report(state, "shown");
    madeAfterStall.Report(state, "made_after_stall");
    shownAfterStall.Report(state, "shown_after_stall");
    state.counters["notes_measured"] = made.notes;
    state.counters["notes_after_stall"] = madeAfterStall.notes;
    state.counters["notes_in_stall"] = inStall;
    state.counters["notes_unmatched"] = unmatched;
    state.counters["caught"] = caught;
    state.counters["player_notes"] = notes;
    state.counters["won_without_miss"] = won ? 1 : 0;
    std::error_code ec;
    fs::remove_all(root, ec);
}

}  // namespace

void bench::RegisterWaveBenchmarks() {
    benchmark::RegisterBenchmark("BM_SyncRecorded/sdl/openal", BM_SyncRecorded)->Iterations(1)->Unit(benchmark::kSecond);
}
