// The text of a recorded run as it grows: a driver script, one step a line, built in room kept
// from the start (nothing is allocated as frames are added) and never longer than the limit it
// was given. Frames of one length in a row become {"frames": N, "dt": S}, with "song": A when
// the song clock advanced by A in each (where the sound moved it off the frame's play time);
// others a list {"frames": [S, [S, A], ...]}; each frame's events come before it as
// {"events": [...]}.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/backend/backend.h"
#include "engine/json/json_codec.h"

namespace lf {

class RecordingText {
public:
    // `limit`: the most bytes the finished text may hold; `tailRoom` of them are kept for the
    // step Finish adds.
    RecordingText(size_t limit, size_t tailRoom);

    // The first step: {"seed": N}.
    void Begin(uint64_t seed);
    // Each false, adding nothing, when the text has no room left for it.
    bool AddFrame(double seconds, std::optional<double> songAdvance);
    bool AddEvents(std::span<const PlatformEvent> events);  // the quit is not an input: left out
    bool AddStep(const Json& step);
    // Closes the script, with `last` (when given) as its last step: false when that step had no
    // room and was left out. Nothing is added after it.
    bool Finish(const Json* last);
    const std::string& Text() const { return text_; }
    // Bytes left before the limit less the tail's room.
    size_t Room() const;
    // Frames added so far.
    uint64_t Frames() const { return frames_; }

    // Frames of one length in a row that make a step of their own.
    static constexpr int kRunSteps = 3;

private:
    // Starts a step of its own line (closing a list of frames that is open).
    void NewStep();
    void FlushRun();
    void ListEntry(double seconds, const double* songAdvance);
    void Number(double value);
    void Number(float value);
    void Number(int64_t value);
    void Append(std::string_view s) { text_.append(s); }
    // Where the text stands, to go back to when an addition does not fit.
    struct Mark {
        size_t size;
        bool listOpen;
        int runCount;
        double runSeconds;
        std::optional<double> runAdvance;
    };
    Mark Here() const;
    // Whether the text fits with the tail's room; when not, it goes back to `mark`.
    bool Fits(const Mark& mark);

    std::string text_;
    size_t limit_;
    size_t tailRoom_;
    bool listOpen_ = false;
    int runCount_ = 0;
    double runSeconds_ = 0;
    std::optional<double> runAdvance_;
    uint64_t frames_ = 0;
};

}  // namespace lf
