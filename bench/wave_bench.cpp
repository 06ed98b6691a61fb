// The sound path end to end: a song played in the real window through OpenAL Soft, whose "wave"
// back-end (chosen by a configuration file written here, named by ALSOFT_CONF) writes the mix to
// a file. The song's tracks carry markers (clicks in the left channel for the instrumental, the
// right for the vocals, at the same moments), so the file shows how far apart the two tracks
// start (in samples; 0 is the mark), alongside the latency the device reports for the heard
// position. Then a frame is held 100 ms in the middle of the song: the largest gap between a
// player note's arrival at the target line and the moment its beat is heard, over the notes that
// arrive after the next ten frames. Runs only with a display.
#include <AL/alc.h>
#include <AL/alext.h>
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/backends.h"
#include "bench/marker_song.h"
#include "bench/note_arrivals.h"
#include "bench/play_session.h"
#include "game/audio/audio_assistant.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Where each click begins in one channel of the file: a sample above the click's level after
// a quiet stretch (the game's own sounds stay well below it).
std::vector<long> Onsets(const std::vector<float>& frames, int channel) {
    constexpr float kAbove = bench::MarkerSong::kClickLevel * 0.8f;
    constexpr long kQuiet = 1000;
    std::vector<long> at;
    const long count = static_cast<long>(frames.size() / 2);
    long lastLoud = -kQuiet;
    for (long i = 0; i < count; ++i) {
        if (std::fabs(frames[static_cast<size_t>(i * 2 + channel)]) < kAbove) continue;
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

double HeardPosition() {
    AudioAssistant* assistant = AudioAssistant::instance();
    lf::AudioSource* track = assistant ? assistant->songMusic() : nullptr;
    return track && track->IsPlaying() ? track->Time() : -1;
}

void BM_WaveOut(benchmark::State& state) {
    std::string dir = (fs::temp_directory_path() / "lanefall_wave_XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("cannot make a folder for the test assets");
        return;
    }
    const fs::path root = dir, wave = root / "out.wav", conf = root / "alsoft.conf";
    std::string error;
    if (!bench::MarkerSong::Write(root / "assets", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::ofstream(conf) << "[general]\ndrivers=wave\nfrequency=" << bench::MarkerSong::kRate
                        << "\nchannels=stereo\nstereo-encoding=panpot\n[wave]\nfile=" << wave.string() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);

    double latency = -1, stallAt = 0, largestGap = 0;
    int measured = 0, unmeasured = 0, caught = 0, notes = 0;
    bool won = false, openAl = false;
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
        openAl = session->Eng().Audio().TimeKeeper() == nullptr;
        const GameplayController* controller = session->Controller();
        bench::NoteArrivals arrivals(60 * 60);
        const Clock::time_point start = Clock::now();
        const double middle = bench::MarkerSong::kFirstClick + bench::MarkerSong::kBeat * bench::MarkerSong::kClicks / 2;
        auto now = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
        for (int frame = 0; session->Playing() && frame < 60 * 120; ++frame) {
            arrivals.BeforeFrame(*controller);
            session->Frame();
            arrivals.AfterFrame(*controller, now(), HeardPosition());
            if (stallAt == 0 && HeardPosition() >= middle) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a frame that stalls
                stallAt = now();
            }
            if (latency < 0) latency = ReportedLatency();
            session->Pace();
        }
        // Ten frames after the stall, at the display's pace.
        const bench::NoteArrivals::Gap gap = arrivals.LargestGap(stallAt + 10.0 / 60.0);
        largestGap = gap.largest;
        measured = gap.notes;
        unmeasured = gap.unmeasured;
        caught = session->Caught();
        notes = session->NotesOfRun();
        won = session->Won();
    }  // the session closes the device: the file is complete

    SF_INFO info{};
    SNDFILE* f = sf_open(wave.c_str(), SFM_READ, &info);
    if (!f || info.channels != 2) {
        if (f) sf_close(f);
        state.SkipWithError(("no stereo mix written to " + wave.string()).c_str());
        return;
    }
    std::vector<float> frames(static_cast<size_t>(info.frames) * 2);
    sf_readf_float(f, frames.data(), info.frames);
    sf_close(f);
    const std::vector<long> left = Onsets(frames, 0), right = Onsets(frames, 1);
    long largestOffset = 0;
    for (size_t i = 0; i < left.size() && i < right.size(); ++i)
        if (std::labs(right[i] - left[i]) > std::labs(largestOffset)) largestOffset = right[i] - left[i];

    state.counters["openal"] = openAl ? 1 : 0;
    state.counters["output_rate"] = info.samplerate;
    state.counters["clicks_left"] = static_cast<double>(left.size());
    state.counters["clicks_right"] = static_cast<double>(right.size());
    state.counters["track_offset_samples"] = static_cast<double>(largestOffset);
    state.counters["reported_latency_ms"] = latency * 1e3;
    state.counters["gap_after_stall_ms"] = largestGap * 1e3;
    state.counters["notes_measured"] = measured;
    state.counters["notes_unmeasured"] = unmeasured;
    state.counters["caught"] = caught;
    state.counters["player_notes"] = notes;
    state.counters["won_without_miss"] = won ? 1 : 0;
    std::error_code ec;
    fs::remove_all(root, ec);
}

}  // namespace

void bench::RegisterWaveBenchmarks() {
    benchmark::RegisterBenchmark("BM_WaveOut/sdl/openal", BM_WaveOut)->Iterations(1)->Unit(benchmark::kSecond);
}
