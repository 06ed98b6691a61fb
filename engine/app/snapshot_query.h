// The driver's snapshot and its comparisons. The snapshot is one JSON object: frame, time and
// timeScale, the game's keys (from its hooks), counts (what the run holds: RunCounts), then log. An expect or until step compares values
// at dotted paths of it; each path is answered on its own (the engine's keys here, the game's by
// DriverHooks::ValueAt), so an until step that waits many frames never makes the whole snapshot
// unless a path the game does not answer on its own asks for it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/driver_hooks.h"
#include "engine/json/json_codec.h"

namespace lf {

class Engine;

class SnapshotQuery {
public:
    // `expect`: {"path": value, ...}, as a step holds it; kept by reference.
    SnapshotQuery(Engine& engine, DriverHooks& hooks, const Json& expect);

    // Whether every comparison holds now (null expects the path absent, or null).
    bool Holds();
    // Why the first comparison that does not hold fails now, as " at 'path': expected X, got Y"
    // or ": <where the path ends> (expected X)"; empty when all hold.
    std::string Failure();

    // The whole snapshot.
    static Json Make(Engine& engine, DriverHooks& hooks);
    // The value at a dotted path ("data.Gold", "screens.-1"; a key may hold dots); null with a
    // reason when absent.
    static const Json* LookUp(const Json& root, std::string_view path, std::string& error);
    // Numbers within a relative 1e-6; lists and objects element by element; the rest exactly.
    static bool SameValue(const Json& expected, const Json& actual);

private:
    struct Check {
        std::string path;
        const Json* expected = nullptr;
        Json scratch;  // what the path's value is worked out into, its room kept between frames
    };
    // The value at the check's path now: a pointer into the check's scratch, the hooks' keeping
    // or the whole snapshot (made at most once per call of Holds or Failure), or null when
    // absent; with `reason`, why it is absent, in the snapshot's words.
    const Json* Actual(Check& check, std::string* reason);

    Engine& engine_;
    DriverHooks& hooks_;
    std::vector<Check> checks_;
    Json whole_;
    bool haveWhole_ = false;
};

}  // namespace lf
