// --record FILE: the run's inputs as a driver script, so that `--headless --script FILE` plays
// the same run to the same end. Kept per frame: its real length, the song clock's advance
// where the sound moved it off the frame's play time, and every event the frame took (each
// pointer's down, moves and up with its id and position, the back key, the platform's
// background and foreground); between frames, the driver's background steps and the start of
// play from --play. The file starts with the run's seed and ends with an expect step of how the
// run ended (frame, time, screens, popups, context, play), so that a replay checks itself.
// Written as the store writes (a temporary of its own, renamed), at Finish.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/app/driver_hooks.h"
#include "engine/app/engine.h"
#include "engine/app/recording_text.h"

namespace lf {

class RunRecorder : public FrameWatcher {
public:
    // Room kept for the last step, and the room under which the recording stops at the end of
    // a frame (a frame's events must fit what is left).
    static constexpr size_t kTailRoom = 16 * 1024;
    static constexpr size_t kFrameRoom = 64 * 1024;

    RunRecorder(Engine& engine, DriverHooks& hooks, std::filesystem::path file, uint64_t seed);

    // The file as it is before the run's first frame: its seed alone. Written as the program
    // starts, so that a file that cannot be written is known before the run.
    static std::string StartText(uint64_t seed);
    // What the driver does between frames.
    void Played(const std::string& song, const std::string& diff);
    void Background(bool background);
    void FrameTaken(double realSeconds, std::optional<double> songAdvance,
                    std::span<const PlatformEvent> events) override;
    void FrameEnded() override;
    // Ends the recording with how the run ended and writes the file; false with the reason.
    bool Finish(std::string& error);

    uint64_t Frames() const { return text_.Frames(); }
    // The recording's text so far, in bytes.
    size_t Bytes() const { return text_.Text().size(); }
    const std::filesystem::path& File() const { return file_; }

private:
    // The expect step of the run as it stands now.
    Json Ending();
    // No more is kept from here: `why` is logged; `checked`: the run so far ends with an expect.
    void Stop(const std::string& why, bool checked);

    Engine& engine_;
    DriverHooks& hooks_;
    std::filesystem::path file_;
    uint64_t seed_;
    RecordingText text_;
    bool stopped_ = false;
    bool endingTaken_ = false;
    Json ending_;
};

}  // namespace lf
