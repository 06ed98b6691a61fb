/*
 * Collects a run's inputs into a bounded text and writes it to disk once, in Finish. The callbacks
 * append steps until one does not fit or FrameEnded finds too little room; Stop then closes the
 * recording and later callbacks return at once. The run may go on after that, so the ending to
 * check against is taken at the moment of stopping, not when the file is written.
 */
#include "engine/app/run_recorder.h"

#include "engine/app/snapshot_query.h"
#include "engine/io/read_limits.h"
#include "engine/log/log.h"
#include "engine/prefs/durable_file.h"

namespace lf {
namespace {

// The snapshot's keys that say how a run ended, whatever the sound and the saved game.
constexpr const char* kEndingKeys[] = {"frame", "time", "screens", "popups", "context", "play"};

}  // namespace

RunRecorder::RunRecorder(Engine& engine, DriverHooks& hooks, std::filesystem::path file, uint64_t seed)
    : engine_(engine), hooks_(hooks), file_(std::move(file)), seed_(seed), text_(read_limits::kScriptBytes, kTailRoom) {
    text_.Begin(seed_);
}

std::string RunRecorder::StartText(uint64_t seed) { return "[{\"seed\": " + std::to_string(seed) + "}]\n"; }

void RunRecorder::Played(const std::string& song, const std::string& diff) {
    if (stopped_) return;
    Json step = Json::object();
    step["play"] = song;
    // An empty difficulty is left out of the step instead of being written as an empty string.
    if (!diff.empty()) step["diff"] = diff;
    if (!text_.AddStep(step)) Stop("the start of play did not fit", true);
}

void RunRecorder::Background(bool background) {
    if (stopped_) return;
    if (!text_.AddStep(Json{{"background", background}})) Stop("a background step did not fit", true);
}

void RunRecorder::FrameTaken(double realSeconds, std::optional<double> songAdvance, std::span<const PlatformEvent> events) {
    if (stopped_) return;
    // The frame has begun: what it held that did not fit leaves the run from here unchecked.
    if (!text_.AddEvents(events) || !text_.AddFrame(realSeconds, songAdvance))
        Stop("frame " + std::to_string(engine_.Clock().FrameCount()) + " held more input than the file has room for",
             false);
}

void RunRecorder::FrameEnded() {
    // Room() already leaves out the tail's 16 KiB, so the recording stops here with under 64 KiB
    // left for frames and the last step still has its own space.
    if (stopped_ || text_.Room() >= kFrameRoom) return;
    Stop("the file is full (" + std::to_string(read_limits::kScriptBytes / read_limits::kMiB) +
             " MiB, as much as a script may hold) at frame " + std::to_string(engine_.Clock().FrameCount()),
         true);
}

void RunRecorder::Stop(const std::string& why, bool checked) {
    stopped_ = true;
    if (checked) {
        // Without a check no ending is stored, and Finish then closes the script without an expect
        // step.
        ending_ = Ending();
        endingTaken_ = true;
    }
    Log::Warning("The recording of the run stops after " + std::to_string(text_.Frames()) + " frames: " + why +
                 (checked ? "" : "; a replay of it is not checked against the run"));
}

Json RunRecorder::Ending() {
    const Json snapshot = SnapshotQuery::Make(engine_, hooks_);
    Json expect = Json::object();
    // A key the snapshot lacks is written as null, which a replay reads as "absent or null".
    for (const char* key : kEndingKeys) expect[key] = snapshot.contains(key) ? snapshot[key] : Json();
    return Json{{"expect", std::move(expect)}};
}

bool RunRecorder::Finish(std::string& error) {
    // A recording stopped earlier keeps the ending it took then; only one still running takes it
    // now.
    if (!stopped_) {
        ending_ = Ending();
        endingTaken_ = true;
        stopped_ = true;
    }
    if (!text_.Finish(endingTaken_ ? &ending_ : nullptr))
        Log::Warning("The recording of the run: its last step, the run's ending, had no room and was left out");
    std::string warning;
    // `error` belongs to a failed write; `warning` can be set although the file was written, so it
    // is only logged.
    if (!DurableFile::WriteAtomically(file_, text_.Text(), error, warning)) return false;
    if (!warning.empty()) Log::Warning("The recording of the run: " + warning);
    return true;
}

}  // namespace lf
