// How far apart the song's two tracks start, measured on the sound itself. The game is run as
// the program runs it (headless, its sound through OpenAL Soft), on a song whose instrumental and
// vocal tracks each hold one tone burst at the same sample (1 kHz and 3 kHz, bench/tone_song.h);
// play starts as --play starts it and, at the end of the count-down, the play clock's start
// starts both tracks in one device call. OpenAL Soft's wave back-end writes the mix into a pipe
// (bench/mix_capture.h); in the recording each burst's onset is found by its pitch
// (bench/burst_onsets.h) and the vocal's onset less the instrumental's is the offset, in samples
// (+ when the vocals come late). The method is checked first on the bursts as written, one moved
// by known offsets (`method_error_samples`). Several starts, each with the game started
// afresh; the count-down's own sounds are muted by the effects volume, as a player sets it.
//
// OpenAL Soft reads its configuration once in a process, so the measurement runs in a child
// process of its own, whose configuration (the pipe) is its own and leaves the parent's library
// untouched for the benchmarks after it.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/backends.h"
#include "bench/burst_onsets.h"
#include "bench/mix_capture.h"
#include "bench/play_session.h"
#include "bench/tone_song.h"
#include "engine/audio/audio_system.h"
#include "game/audio/audio_assistant.h"
#include "game/core/settings_manager.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kStarts = 8;

// What the child sends back.
struct Result {
    int starts = 0;
    double offsetSamples[kStarts] = {};
    double methodErrorSamples = 0;  // the largest error of the method on known offsets
    char error[512] = {};
};

double NowNs() { return static_cast<double>(Clock::now().time_since_epoch().count()); }

bool TracksPlaying(double& heard) {
    AudioAssistant* assistant = AudioAssistant::instance();
    lf::AudioSource* track = assistant ? assistant->songMusic() : nullptr;
    if (!track || !track->IsPlaying()) return false;
    heard = track->Time();
    return true;
}

// One start: the game afresh, play to the tracks' start, frames at 60 Hz until the bursts are
// in the mix, the game closed (the device with it, and the writer's end of the pipe).
bool OneStart(const fs::path& root, int k, Result& result, std::string& error) {
    bench::MixCapture capture;
    if (!capture.Start(root / "mix.pipe", root / "alsoft.conf", bench::ToneSong::kRate, error)) return false;
    double startedNs = 0;
    {
        bench::PlaySession::Options options;
        options.assetsDir = root / "assets";
        options.sound = true;
        std::unique_ptr<bench::PlaySession> session = bench::PlaySession::Start(options, error);
        if (session && session->Eng().Audio().TimeKeeper()) error = "OpenAL Soft's wave writer did not open (the game is silent)";
        if (!error.empty()) {
            // Let the reader's open of the pipe return.
            const int fd = open((root / "mix.pipe").c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) close(fd);
            return false;
        }
        if (SettingsManager* settings = SettingsManager::Instance()) settings->SetEffectsVolume(0);
        if (!session->Play(1, Difficult::HARD, error)) return false;
        if (!session->RunCountDown()) {
            error = "the count-down never ended";
            return false;
        }
        Clock::time_point next = Clock::now();
        double heard = 0;
        for (int frame = 0; frame < 60 * 10; ++frame) {
            session->Frame();
            const bool playing = TracksPlaying(heard);
            if (playing && startedNs == 0) startedNs = NowNs();
            // The burst's end heard, and a little more.
            if (playing && heard > bench::ToneSong::kBurstAt + bench::ToneSong::kBurstSeconds + 0.1) break;
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        if (startedNs == 0) {
            error = "the tracks never started";
            return false;
        }
    }
    if (!capture.Finish(error)) return false;
    // From a little before the mix that came after the start (the frame mixed at host time t is
    // heard a latency later).
    const int rate = capture.Rate();
    const double mixedAt0 = capture.HeardAtNs(0) - capture.LatencyMs() * 1e6;
    const long from = static_cast<long>((startedNs - mixedAt0) * 1e-9 * rate) - rate / 20;
    const bench::BurstOnsets onsets = bench::BurstOnsets::Find(capture.Channel(0), rate, bench::ToneSong::kInstrumentalHz,
                                                               bench::ToneSong::kVocalHz, from);
    const double instrumental = onsets.a, vocal = onsets.b;
    if (instrumental < 0 || vocal < 0) {
        error = "start " + std::to_string(k + 1) + ": no burst found in the mix (" + (instrumental < 0 ? "1 kHz" : "3 kHz") +
                ", from sample " + std::to_string(from) + " of " + std::to_string(capture.Frames()) + ")";
        return false;
    }
    result.offsetSamples[k] = vocal - instrumental;
    return true;
}

// The method on the bursts as written, the vocal's moved by known offsets (in whole
// samples): the largest error, in samples.
double MethodError() {
    using bench::ToneSong;
    const long frames = static_cast<long>((ToneSong::kBurstAt + ToneSong::kBurstSeconds + 0.5) * ToneSong::kRate);
    std::vector<float> a(static_cast<size_t>(frames)), b(static_cast<size_t>(frames));
    ToneSong::Burst(ToneSong::kInstrumentalHz, a.data(), frames);
    ToneSong::Burst(ToneSong::kVocalHz, b.data(), frames);
    double worst = 0;
    for (const long shift : {0L, 1L, -1L, 5L, 16L, -37L, 48L, 480L}) {
        std::vector<float> mix(a);
        for (long i = 0; i < frames; ++i)
            if (i - shift >= 0 && i - shift < frames) mix[static_cast<size_t>(i)] += b[static_cast<size_t>(i - shift)];
        const bench::BurstOnsets found = bench::BurstOnsets::Find(mix, ToneSong::kRate, ToneSong::kInstrumentalHz, ToneSong::kVocalHz, 0);
        const double error = found.a < 0 || found.b < 0 ? 1e9 : found.b - found.a - static_cast<double>(shift);
        if (std::fabs(error) > std::fabs(worst)) worst = error;
    }
    return worst;
}

void Measure(Result& result) {
    std::string dir = (fs::temp_directory_path() / "lanefall_tracks_XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        std::snprintf(result.error, sizeof result.error, "cannot make a folder for the test assets");
        return;
    }
    const fs::path root = dir;
    std::string error;
    setenv("ALSOFT_CONF", (root / "alsoft.conf").c_str(), 1);
    result.methodErrorSamples = MethodError();
    if (bench::ToneSong::Write(root / "assets", error))
        for (int k = 0; k < kStarts && OneStart(root, k, result, error); ++k) result.starts = k + 1;
    if (!error.empty()) std::snprintf(result.error, sizeof result.error, "%s", error.c_str());
    std::error_code ec;
    fs::remove_all(root, ec);
}

// Runs Measure in a child process; false with the reason.
bool MeasureInChild(Result& result, std::string& error) {
    int fds[2];
    if (pipe(fds) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        error = std::string("cannot start the measuring process: ") + std::strerror(errno);
        return false;
    }
    if (child == 0) {
        close(fds[0]);
        Result r;
        Measure(r);
        const char* p = reinterpret_cast<const char*>(&r);
        for (size_t left = sizeof r; left > 0;) {
            const ssize_t n = write(fds[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= static_cast<size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    char* p = reinterpret_cast<char*>(&result);
    size_t got = 0;
    const auto deadline = Clock::now() + std::chrono::minutes(3);
    while (got < sizeof result && Clock::now() < deadline) {
        pollfd in{fds[0], POLLIN, 0};
        if (poll(&in, 1, 1000) <= 0) continue;
        const ssize_t n = read(fds[0], p + got, sizeof result - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    close(fds[0]);
    if (got < sizeof result) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (got < sizeof result) {
        error = Clock::now() >= deadline ? "the measuring process took over 3 minutes and was stopped"
                                         : "the measuring process ended without its figures";
        return false;
    }
    return true;
}

void BM_TrackStartOffset(benchmark::State& state) {
    Result result;
    std::string error;
    for (auto _ : state)
        if (!MeasureInChild(result, error)) break;
    if (error.empty() && result.error[0]) error = result.error;
    if (error.empty() && result.starts == 0) error = "no start was measured";
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> offsets(result.offsetSamples, result.offsetSamples + result.starts);
    double worst = 0, sum = 0;
    for (double o : offsets) {
        sum += o;
        if (std::fabs(o) > std::fabs(worst)) worst = o;
    }
    const double msPerSample = 1e3 / bench::ToneSong::kRate;
    state.counters["starts"] = result.starts;
    state.counters["offset_mean_samples"] = sum / result.starts;
    state.counters["offset_worst_samples"] = worst;
    state.counters["offset_worst_ms"] = worst * msPerSample;
    for (int k = 0; k < result.starts; ++k) state.counters["offset_start" + std::to_string(k + 1)] = result.offsetSamples[k];
    state.counters["method_error_samples"] = result.methodErrorSamples;
}

}  // namespace

void bench::RegisterTrackStartBenchmarks() {
    benchmark::RegisterBenchmark("BM_TrackStartOffset/openal", BM_TrackStartOffset)->Iterations(1)->Unit(benchmark::kSecond);
}
