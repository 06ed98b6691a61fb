/*
 * Answers whether expected values hold at dotted paths of the game's state, and explains the first
 * that does not. The constructor turns the expect object into checks; Holds and Failure run
 * through them, getting each present value from Actual and comparing it with SameValue. Actual
 * tries the cheap sources first and falls back to a whole snapshot searched by LookUp. That
 * snapshot is shared by the checks of one call and dropped at the start of the next, so values
 * from an earlier frame are not reused.
 */
#include "engine/app/snapshot_query.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/app/engine.h"
#include "engine/app/run_counts.h"
#include "engine/log/log.h"

namespace lf {

SnapshotQuery::SnapshotQuery(Engine& engine, DriverHooks& hooks, const Json& expect) : engine_(engine), hooks_(hooks) {
    checks_.reserve(expect.size());
    // The check points at the value inside `expect`, so that object must outlive the query and
    // stay unmodified.
    for (auto it = expect.begin(); it != expect.end(); ++it) checks_.push_back({it.key(), &it.value(), Json()});
}

Json SnapshotQuery::Make(Engine& engine, DriverHooks& hooks) {
    Json s = Json::object();
    s["frame"] = engine.Clock().FrameCount();
    s["time"] = engine.Clock().TimeD();
    s["timeScale"] = FloatForJson(engine.Clock().TimeScale());
    // The hooks add their keys to an object that already holds the clock's; counts and log are set
    // afterwards.
    hooks.Snapshot(s);
    s["counts"] = RunCounts::All(engine);
    Json log = Json::array();
    for (const auto& line : Log::Lines()) log.push_back(line.Formatted());
    s["log"] = std::move(log);
    return s;
}

const Json* SnapshotQuery::Actual(Check& check, std::string* reason) {
    const std::string_view path = check.path;
    // The engine's own keys, as the snapshot has them.
    if (path == "frame") return &(check.scratch = engine_.Clock().FrameCount());
    if (path == "time") return &(check.scratch = engine_.Clock().TimeD());
    if (path == "timeScale") return &(check.scratch = FloatForJson(engine_.Clock().TimeScale()));
    // Without a dot, find gives npos and the head is the whole path. "counts.tasks" splits into
    // "counts" and "tasks", while a bare "counts" skips the single-counter route and is looked up
    // in the whole snapshot.
    const std::string_view head = path.substr(0, path.find('.'));
    if (head == "counts" && path.size() > head.size() && RunCounts::Value(engine_, path.substr(head.size() + 1), check.scratch))
        return &check.scratch;
    // The engine's own names are kept from the hooks even with more parts behind them, so "log.-1"
    // goes straight to the snapshot.
    if (head != "frame" && head != "time" && head != "timeScale" && head != "log" && head != "counts") {
        const Json* value = nullptr;
        const PathAnswer answer = hooks_.ValueAt(path, check.scratch, value);
        if (answer == PathAnswer::Found) return value;
        // Holds passes no reason and can take the absence as final; Failure goes on, because
        // LookUp words the explanation.
        if (answer == PathAnswer::Absent && !reason) return nullptr;  // the reason is the snapshot's
    }
    if (!haveWhole_) {
        whole_ = Make(engine_, hooks_);
        haveWhole_ = true;
    }
    std::string error;
    // The result points into `whole_` and lasts until the snapshot is made again.
    const Json* value = LookUp(whole_, path, error);
    if (reason) *reason = error;
    return value;
}

bool SnapshotQuery::Holds() {
    haveWhole_ = false;
    for (Check& check : checks_) {
        const Json* actual = Actual(check, nullptr);
        // A null expectation fails on a present, non-null value; any other fails when the value is
        // absent or differs.
        if (check.expected->is_null() ? actual && !actual->is_null() : !actual || !SameValue(*check.expected, *actual))
            return false;
    }
    return true;
}

// Every path is evaluated afresh, so the text describes the state at this call; call it before the
// game advances to explain a Holds that has just failed.
std::string SnapshotQuery::Failure() {
    haveWhole_ = false;
    for (Check& check : checks_) {
        std::string error;
        const Json* actual = Actual(check, &error);
        if (check.expected->is_null()) {
            if (!actual || actual->is_null()) continue;
            return " at '" + check.path + "': expected nothing there (null), got " + JsonDump(*actual);
        }
        if (!actual) return ": " + error + " (expected " + JsonDump(*check.expected) + ")";
        if (!SameValue(*check.expected, *actual))
            return " at '" + check.path + "': expected " + JsonDump(*check.expected) + ", got " + JsonDump(*actual);
    }
    return {};
}

// Walks down one part at a time, taking keys in objects and indices in lists. An empty path gives
// the root itself, and the returned pointer lives as long as `root` does.
const Json* SnapshotQuery::LookUp(const Json& root, std::string_view path, std::string& error) {
    const Json* at = &root;
    std::string_view rest = path;
    std::string walked;
    while (!rest.empty()) {
        size_t dot = rest.find('.');
        std::string_view part = rest.substr(0, dot);
        rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
        if (at->is_object()) {
            auto it = at->find(std::string(part));
            // A key may itself hold dots: join the following parts to it, one at a time.
            if (it == at->end()) {
                // For "data.a.b" where data holds a key "a.b", "a" is not found, so "a.b" is tried
                // next. The shortest key that exists wins, and `rest` moves past the joined parts
                // only on a match.
                std::string joined(part);
                std::string_view more = rest;
                while (it == at->end() && !more.empty()) {
                    size_t d = more.find('.');
                    joined += "." + std::string(more.substr(0, d));
                    more = d == std::string_view::npos ? std::string_view{} : more.substr(d + 1);
                    it = at->find(joined);
                    if (it != at->end()) rest = more;
                }
            }
            if (it == at->end()) {
                error = "'" + std::string(path) + "' is not in the snapshot (no '" + std::string(part) + "'" +
                        (walked.empty() ? "" : " in '" + walked + "'") + ")";
                return nullptr;
            }
            at = &*it;
        } else if (at->is_array()) {
            long index = 0;
            auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
            // The whole part must be a number: "1x", an empty part and a value too large for long
            // are all refused.
            if (ec != std::errc() || end != part.data() + part.size()) {
                error = "'" + std::string(path) + "': '" + walked + "' is a list; '" + std::string(part) + "' is not an index";
                return nullptr;
            }
            long size = static_cast<long>(at->size());
            // Negative indices count from the end: with 3 entries -1 becomes 2, while -4 becomes
            // -1 and is refused. An empty list has no valid index.
            if (index < 0) index += size;
            if (index < 0 || index >= size) {
                error = "'" + std::string(path) + "': '" + walked + "' has " + std::to_string(size) + " entries";
                return nullptr;
            }
            at = &(*at)[static_cast<size_t>(index)];
        } else {
            error = "'" + std::string(path) + "': '" + walked + "' is " + JsonGot(*at) + ", not a list or object";
            return nullptr;
        }
        walked += (walked.empty() ? "" : ".") + std::string(part);
    }
    return at;
}

bool SnapshotQuery::SameValue(const Json& expected, const Json& actual) {
    if (expected.is_number() && actual.is_number()) {
        double a = expected.get<double>(), b = actual.get<double>();
        // The floor of 1 makes the tolerance absolute for small values: 0 and 0.000002 differ,
        // while 1000000 and 1000000.5 match. Integers and floats compare alike.
        double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
        return std::fabs(a - b) <= 1e-6 * scale;
    }
    if (expected.is_array() && actual.is_array()) {
        if (expected.size() != actual.size()) return false;
        for (size_t i = 0; i < expected.size(); ++i) {
            if (!SameValue(expected[i], actual[i])) return false;
        }
        return true;
    }
    if (expected.is_object() && actual.is_object()) {
        // With equal sizes, finding each expected key in `actual` is enough to rule out extra keys
        // there.
        if (expected.size() != actual.size()) return false;
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            auto other = actual.find(it.key());
            if (other == actual.end() || !SameValue(it.value(), *other)) return false;
        }
        return true;
    }
    return expected == actual;
}

}  // namespace lf
