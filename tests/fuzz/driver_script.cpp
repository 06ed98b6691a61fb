// A driver script (--script FILE, a recorded run among them), read and checked whole as the
// driver does before it runs a step; then the paths of its expect and until steps looked up in
// a snapshot of the game, as those steps compare them.
#include "engine/app/driver_script.h"
#include "engine/app/snapshot_query.h"
#include "engine/io/json_reader.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

// A snapshot of the main menu, cut down to the kinds of value a path meets.
constexpr std::string_view kSnapshot = R"({"frame": 120, "time": 2.0, "timeScale": 1,
  "screens": ["MainScreen"], "popups": [], "active": ["MainScreen", "GoldBar"],
  "context": {"isPlaying": false, "isTry": false, "selectedSong": 0, "selectedDiff": "EASY"},
  "data": {"Gold": 300, "ListUnlockSong": [true, false], "a.b": {"c": [1, [2, 3]]}},
  "texts": {"MainScreen/txtGold": "300"}, "buttons": {"MainScreen/btnFreePlay": true},
  "play": {"score": 0, "heart": 5}, "audio": {"shots": ["touch"]}, "log": ["Warning: x"]})";

}  // namespace

LANEFALL_FUZZ_TARGET(driver_script) {
    static const lf::Json snapshot = [] {
        lf::Json json;
        std::string error;
        lf::JsonReader::Parse(kSnapshot, json, error);
        return json;
    }();
    std::vector<lf::DriverStep> steps;
    std::string error;
    if (!lf::DriverScript::Parse(lf::fuzz::Text(data, size), steps, error)) {
        lf::fuzz::Expect(!error.empty(), "a refused script without a message");
        return 0;
    }
    for (const lf::DriverStep& step : steps) {
        lf::fuzz::Expect(step.frames >= 0 && step.frames <= lf::DriverScript::kMaxFrames && step.timeoutFrames >= 0 &&
                             step.timeoutFrames <= lf::DriverScript::kMaxFrames,
                         "a step of " + std::to_string(step.frames) + " frames, or waiting " +
                             std::to_string(step.timeoutFrames));
        if (step.kind != lf::DriverStep::Kind::Expect && step.kind != lf::DriverStep::Kind::Until) continue;
        lf::fuzz::Expect(step.expect.is_object(), "an expect or until step without an object of paths");
        for (const auto& [path, expected] : step.expect.items()) {
            std::string reason;
            if (const lf::Json* actual = lf::SnapshotQuery::LookUp(snapshot, path, reason)) {
                (void)lf::SnapshotQuery::SameValue(expected, *actual);
            } else {
                lf::fuzz::Expect(!reason.empty(), "a path not found without a reason: " + path);
            }
        }
    }
    return 0;
}
