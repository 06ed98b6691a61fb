// The lines a client sends the driver from outside (--driver-port): each line, ended by "\n" or
// "\r\n", read as one step as the driver reads it before running it.
#include "engine/app/driver_script.h"
#include "engine/io/json_reader.h"
#include "tests/fuzz/fuzz_target.h"

LANEFALL_FUZZ_TARGET(driver_line) {
    std::string_view rest = lf::fuzz::Text(data, size);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lf::Json json;
        std::string error;
        if (!lf::JsonReader::Parse(line, json, error)) continue;
        lf::DriverStep step;
        if (!lf::DriverScript::ParseStep(json, 0, step, error)) {
            lf::fuzz::Expect(!error.empty(), "a refused step without a message");
            continue;
        }
        lf::fuzz::Expect(step.frames >= 0 && step.frames <= lf::DriverScript::kMaxFrames,
                         "a step of " + std::to_string(step.frames) + " frames");
        lf::fuzz::Expect(step.kind != lf::DriverStep::Kind::Seed, "a seed step read from a line, where it has no place");
    }
    return 0;
}
