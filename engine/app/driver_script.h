// A driver script: a JSON array of steps, each an object with one key (touch also has "x" and
// "y", until its "timeout", frames an optional "dt" and "song", play an optional "diff").
// The whole script is checked before anything runs, so a bad step is reported by number.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/json/json_codec.h"

namespace lf {

// One frame of a recorded run: its real length, and the song clock's advance in it when that
// was not the frame's play time (the sound moved it).
struct RecordedFrame {
    double seconds = 0;
    std::optional<double> songAdvance;
};

struct DriverStep {
    enum class Kind {
        Wait, Frames, FrameList, Events, Press, TouchDown, TouchMove, TouchUp, Autoplay, Background, Dump, Screenshot,
        Expect, Until, Back, Play, Seed
    };
    Kind kind = Kind::Frames;
    int frames = 0;      // wait, frames
    std::optional<double> frameSeconds;  // frames: the length of each (none: the back-end's clock)
    std::optional<double> frameAdvance;  // frames with a length: the song clock's advance in each
    std::vector<RecordedFrame> frameList;  // frames given as a list
    std::vector<PlatformEvent> events;     // events, for the next frame run
    std::string text;    // press path, screenshot file, play's song
    std::string diff;    // play's difficulty (empty: the game's default)
    float x = 0;         // touch
    std::optional<float> y;  // touch; none: the catcher's line
    bool flag = false;   // autoplay, background
    Json expect;         // expect, until: {"path": value, ...}
    int timeoutFrames = 0;  // until
    uint64_t seed = 0;   // seed
};

class DriverScript {
public:
    // False with "step N: <what is wrong>" (steps counted from 1) or a parse error.
    static bool Parse(std::string_view text, std::vector<DriverStep>& out, std::string& error);
    static bool ParseJson(const Json& data, std::vector<DriverStep>& out, std::string& error);
    // One step, the `number`th of its script (a seed step is the first or none); false with
    // "<what is wrong>", without the step's number.
    static bool ParseStep(const Json& step, size_t number, DriverStep& out, std::string& error);

    // The most frames one step runs (a wait, a frames step, an until's timeout).
    static constexpr int64_t kMaxFrames = 100000000;
};

}  // namespace lf
