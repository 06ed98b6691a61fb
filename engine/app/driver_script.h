// A driver script: a JSON array of steps, each an object with one key (touch also has "x" and
// "y").
// The whole script is checked before anything runs, so a bad step is reported by number.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_codec.h"

namespace lf {

struct DriverStep {
    enum class Kind { Wait, Frames, Press, TouchDown, TouchMove, TouchUp, Autoplay, Background, Dump, Screenshot, Expect, Until, Back,
                      SaveFault };
    Kind kind = Kind::Frames;
    int frames = 0;      // wait, frames
    std::string text;    // press path, screenshot file
    float x = 0;         // touch
    std::optional<float> y;  // touch; none: the catcher's line
    bool flag = false;   // autoplay, background
    Json expect;         // expect, until: {"path": value, ...}
    int timeoutFrames = 0;  // until
    int saveFault = 0;   // saveFault: the system error every save meets from now on; 0: none
};

class DriverScript {
public:
    // The failures a "saveFault" step can give every save, by name ("ENOSPC": a full disk);
    // "none" (0) ends them.
    static bool SaveFaultByName(std::string_view name, int& err);

    // False with "step N: <what is wrong>" (steps counted from 1) or a parse error.
    static bool Parse(std::string_view text, std::vector<DriverStep>& out, std::string& error);
    static bool ParseJson(const Json& data, std::vector<DriverStep>& out, std::string& error);
};

}  // namespace lf
