/*
 * Turns a script's JSON into the steps that the driver runs. Parse reads the text and ParseJson
 * checks the script as a whole, then ParseStep finds the key that names each step, checks its
 * value and companions, and finally counts the keys. Messages grow from the inside out, each level
 * putting its position in front, as in "step 2: event 1: ...". Parsing stops at the first error,
 * and the list may then hold the steps before it, so it is to be used only when the answer is
 * true.
 */
#include "engine/app/driver_script.h"

#include <cmath>
#include <limits>

#include "engine/io/json_reader.h"

namespace lf {
namespace {

// A number that a float holds (a touch's x).
bool IsFloat(const Json& v) {
    // Tested before the conversions to float below, because a double beyond float's range has no
    // defined result there: 1e39 is refused. Infinity and NaN fail the same comparison.
    return v.is_number() && std::fabs(v.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Seconds of a frame: a finite number, 0 or more.
bool IsSeconds(const Json& v) { return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0; }

// [S, S, [S, A], ...]: each frame's length, with the song clock's advance where it was not the
// frame's play time.
bool ReadFrameList(const Json& list, std::vector<RecordedFrame>& out, std::string& error) {
    // An empty list is accepted and makes a step of no frames, whereas a list of events must hold
    // at least one.
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& f = list[i];
        RecordedFrame frame;
        // In [0.016, [0.02, 0.01]] the first frame lasts 0.016 s and sets no song advance; the
        // second lasts 0.02 s while the song clock moves 0.01 s.
        if (IsSeconds(f)) {
            frame.seconds = f.get<double>();
        } else if (f.is_array() && f.size() == 2 && IsSeconds(f[0]) && IsSeconds(f[1])) {
            frame.seconds = f[0].get<double>();
            frame.songAdvance = f[1].get<double>();
        } else {
            error = "frame " + std::to_string(i + 1) +
                    ": expected its length in seconds, or [length, song clock's advance], each 0 or more, got " + JsonGot(f);
            return false;
        }
        out.push_back(frame);
    }
    return true;
}

// [["down", pointer, x, y], ["back"], ...]: the platform's events of one frame, pointers in
// screen pixels of the view.
bool ReadEvents(const Json& list, std::vector<PlatformEvent>& out, std::string& error) {
    using Kind = PlatformEvent::Kind;
    if (!list.is_array() || list.empty()) {
        error = "\"events\" takes a list of events, got " + JsonGot(list);
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& e = list[i];
        // Anything but a list that starts with text gets an empty name, which matches no event and
        // ends in the general message below. The order of the tests matters: e[0] is read only
        // once the list is known to have it.
        const std::string name = e.is_array() && !e.empty() && e[0].is_string() ? e[0].get<std::string>() : "";
        // Answers false so that a check can set the message and leave in one statement.
        auto bad = [&](const std::string& what) {
            error = "event " + std::to_string(i + 1) + ": " + what + ", got " + JsonGot(e);
            return false;
        };
        // Back is only a starting value: each branch that accepts the event sets the kind itself.
        PlatformEvent event{Kind::Back, {}};
        if (name == "down" || name == "move" || name == "up") {
            event.kind = name == "down" ? Kind::PointerDown : name == "move" ? Kind::PointerMove : Kind::PointerUp;
            // The size comes first, so that the three elements after the name exist before they
            // are read.
            if (e.size() != 4 || !e[1].is_number_integer() || !IsFloat(e[2]) || !IsFloat(e[3]))
                return bad("a pointer's " + name + " is [\"" + name + "\", pointer, x, y], a whole number and two numbers");
            event.pointer = e[1].get<int64_t>();
            event.position = {e[2].get<float>(), e[3].get<float>()};
        } else if (name == "back" || name == "background" || name == "foreground") {
            if (e.size() != 1) return bad("[\"" + name + "\"] takes nothing more");
            event.kind = name == "back" ? Kind::Back : name == "background" ? Kind::Background : Kind::Foreground;
        } else {
            return bad("expected [\"down\" | \"move\" | \"up\", pointer, x, y], [\"back\"], [\"background\"] or "
                       "[\"foreground\"]");
        }
        out.push_back(event);
    }
    return true;
}

}  // namespace

bool DriverScript::Parse(std::string_view text, std::vector<DriverStep>& out, std::string& error) {
    Json data;
    if (!JsonReader::Parse(text, data, error)) {
        error = "the script: " + error;
        return false;
    }
    return ParseJson(data, out, error);
}

bool DriverScript::ParseJson(const Json& data, std::vector<DriverStep>& out, std::string& error) {
    if (!data.is_array()) {
        error = "the script must be a JSON array of steps, got " + JsonGot(data);
        return false;
    }
    // A script read from text is never deeper than this; one built in code is held to the same
    // bound, as its expectations are copied, compared and printed.
    if (!JsonReader::WithinDepth(data)) {
        error = "the script nests deeper than " + std::to_string(read_limits::kMaxJsonDepth) + " levels";
        return false;
    }
    // Cleared only after the checks on the whole script: a script refused by those leaves the
    // caller's list as it was.
    out.clear();
    for (size_t i = 0; i < data.size(); ++i) {
        DriverStep step;
        // Steps are numbered from 1, as in the messages that Driver::Run prints.
        if (!ParseStep(data[i], i + 1, step, error)) {
            error = "step " + std::to_string(i + 1) + ": " + error;
            return false;
        }
        out.push_back(std::move(step));
    }
    return true;
}

// The step must come in freshly made: only the fields its kind uses are written, and the others
// keep their defaults.
bool DriverScript::ParseStep(const Json& s, size_t number, DriverStep& step, std::string& error) {
    auto bad = [&](const std::string& what) {
        error = what;
        return false;
    };
    // An empty object is refused here because the search below starts from the first key.
    if (!s.is_object() || s.empty()) return bad("expected an object with one key, got " + JsonGot(s));
    // The step's key is its first key that is not another's companion ("x" and "y" of a touch,
    // "timeout" of an until, "dt" and "song" of frames, "diff" of play may come before it).
    std::string key = s.begin().key();
    // {"x": 1, "touch": "down"} passes over "x" and settles on "touch". When there are only
    // companions, the first key stays: {"dt": 0.1} ends as an unknown step, and {"timeout": 5}
    // goes to the until branch, which says what is lacking.
    for (auto it = s.begin(); it != s.end(); ++it) {
        const std::string& k = it.key();
        if (k != "x" && k != "y" && k != "timeout" && k != "dt" && k != "song" && k != "diff") {
            key = k;
            break;
        }
    }
    const Json& v = s.contains(key) ? s[key] : s.begin().value();
    // Counts the keys the step may have. Each branch raises it for the companions it accepts, and
    // the comparison at the end turns a stray key into an error instead of ignoring it.
    size_t allowedKeys = 1;
    if (key == "wait") {
        // As many frames at most as a "frames" step (more would not fit the frame count).
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 ||
            v.get<double>() * 60.0 > static_cast<double>(kMaxFrames))
            return bad("\"wait\" takes a number of seconds, 0 or more, got " + JsonGot(v));
        step.kind = DriverStep::Kind::Wait;
        // Seconds become frames at 60 a second, rounded up: 0.5 gives 30, and 0.51 gives 30.6 and
        // so 31. The small subtraction keeps a product that rounding left a hair above a whole
        // number from costing one more frame.
        step.frames = static_cast<int>(std::ceil(v.get<double>() * 60.0 - 1e-9));
    } else if (key == "frames" && v.is_array()) {
        // Each entry brings its own length in this form, so a "dt" or "song" beside the list is
        // not counted and fails the key check.
        if (!ReadFrameList(v, step.frameList, error)) return false;
        step.kind = DriverStep::Kind::FrameList;
    } else if (key == "frames") {
        if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > kMaxFrames)
            return bad("\"frames\" takes a whole number of frames, 0 or more, or a list of frame lengths, got " + JsonGot(v));
        step.kind = DriverStep::Kind::Frames;
        step.frames = static_cast<int>(v.get<int64_t>());
        if (s.contains("dt")) {
            if (!IsSeconds(s["dt"])) return bad("a frame's \"dt\" takes a number of seconds, 0 or more, got " + JsonGot(s["dt"]));
            // Set only when given; otherwise the driver leaves the frame's length to the engine.
            step.frameSeconds = s["dt"].get<double>();
            ++allowedKeys;
        }
        if (s.contains("song")) {
            // The driver passes a song advance on only together with a frame length, so one
            // without the other is refused rather than lost.
            if (!step.frameSeconds) return bad("a frames step's \"song\" goes with its \"dt\"");
            if (!IsSeconds(s["song"]))
                return bad("a frame's \"song\" takes the song clock's advance in seconds, 0 or more, got " + JsonGot(s["song"]));
            // This is the advance of each frame, not of the step: {"frames": 3, "dt": 0.02,
            // "song": 0.01} runs 0.06 s of frames while the song clock moves 0.03 s.
            step.frameAdvance = s["song"].get<double>();
            ++allowedKeys;
        }
    } else if (key == "events") {
        if (!ReadEvents(v, step.events, error)) return false;
        step.kind = DriverStep::Kind::Events;
    } else if (key == "press") {
        // Only the form is checked here. Whether the button exists is known when the step runs, as
        // FindButton looks for it then.
        if (!v.is_string() || v.get<std::string>().find('/') == std::string::npos)
            return bad("\"press\" takes \"Panel/button\", got " + JsonGot(v));
        step.kind = DriverStep::Kind::Press;
        step.text = v.get<std::string>();
    } else if (key == "touch") {
        std::string phase = v.is_string() ? v.get<std::string>() : "";
        if (phase == "down" || phase == "move") {
            step.kind = phase == "down" ? DriverStep::Kind::TouchDown : DriverStep::Kind::TouchMove;
            if (!s.contains("x") || !IsFloat(s["x"])) return bad("a touch " + phase + " needs a number \"x\"");
            step.x = s["x"].get<float>();
        } else if (phase == "up") {
            step.kind = DriverStep::Kind::TouchUp;
            // An up may repeat its coordinates. They are checked for form, but an "x" is not
            // stored.
            if (s.contains("x") && !IsFloat(s["x"])) return bad("a touch's \"x\" must be a number");
        } else {
            return bad("\"touch\" takes \"down\", \"move\" or \"up\", got " + JsonGot(v));
        }
        // A "y" left out stays unset, which makes TouchPoint use the catcher's line.
        if (s.contains("y")) {
            if (!IsFloat(s["y"])) return bad("a touch's \"y\" must be a number, got " + JsonGot(s["y"]));
            step.y = s["y"].get<float>();
        }
        // Only the coordinates present are counted: a bare up may have 1 key, a down with both may
        // have 3.
        allowedKeys = 1 + (s.contains("x") ? 1 : 0) + (s.contains("y") ? 1 : 0);
    } else if (key == "back") {
        // False is refused, since it would otherwise read as a press of the key.
        if (v != Json(true)) return bad("\"back\" takes true, got " + JsonGot(v));
        step.kind = DriverStep::Kind::Back;
    } else if (key == "autoplay" || key == "background" || key == "dump") {
        if (!v.is_boolean()) return bad("\"" + key + "\" takes true or false, got " + JsonGot(v));
        step.kind = key == "autoplay" ? DriverStep::Kind::Autoplay
                    : key == "background" ? DriverStep::Kind::Background
                                          : DriverStep::Kind::Dump;
        step.flag = v.get<bool>();
    } else if (key == "screenshot") {
        if (!v.is_string() || v.get<std::string>().empty()) return bad("\"screenshot\" takes a file name, got " + JsonGot(v));
        step.kind = DriverStep::Kind::Screenshot;
        step.text = v.get<std::string>();
    } else if (key == "expect") {
        if (!v.is_object() || v.empty()) return bad("\"expect\" takes an object of paths and values, got " + JsonGot(v));
        step.kind = DriverStep::Kind::Expect;
        // Copied, because the step outlives the data it is read from: Parse's own Json is gone
        // when it returns.
        step.expect = v;
    } else if (key == "until" || key == "timeout") {
        if (!s.contains("until") || !s["until"].is_object() || s["until"].empty())
            return bad("\"until\" takes an object of paths and values, got " +
                       (s.contains("until") ? JsonGot(s["until"]) : std::string("nothing")));
        // A timeout left out becomes a null value, which fails the number test, so both mistakes
        // share one check. The reference keeps the temporary alive for the lines below.
        const Json& t = s.contains("timeout") ? s["timeout"] : Json();
        if (!t.is_number() || !std::isfinite(t.get<double>()) || t.get<double>() < 0 ||
            t.get<double>() * 60.0 > static_cast<double>(kMaxFrames))
            return bad("an \"until\" step needs a \"timeout\" in seconds, 0 or more, got " +
                       (s.contains("timeout") ? JsonGot(t) : std::string("nothing")));
        step.kind = DriverStep::Kind::Until;
        step.expect = s["until"];
        // Rounded as a wait is: 1.5 s allows 90 frames. A timeout of 0 allows none, and the state
        // must then hold at the first look.
        step.timeoutFrames = static_cast<int>(std::ceil(t.get<double>() * 60.0 - 1e-9));
        // Both keys are required by now, so the count is fixed.
        allowedKeys = 2;
    } else if (key == "play") {
        // The song must be given as text, so a bare 1 is refused. Whether the catalogue has it is
        // the game's answer when the step runs.
        if (!v.is_string() || v.get<std::string>().empty())
            return bad("\"play\" takes the catalogue's number of a song, as text (\"1\"), got " + JsonGot(v));
        step.kind = DriverStep::Kind::Play;
        step.text = v.get<std::string>();
        // Without a "diff" the text stays empty, which stands for the game's default.
        if (s.contains("diff")) {
            if (!s["diff"].is_string() || s["diff"].get<std::string>().empty())
                return bad("a play's \"diff\" takes a difficulty's name, got " + JsonGot(s["diff"]));
            step.diff = s["diff"].get<std::string>();
            allowedKeys = 2;
        }
    } else if (key == "seed") {
        // Signed and unsigned whole numbers are told apart, so a signed one is let in when it is
        // not negative. The range goes beyond int64_t, which is why the value is read as uint64_t.
        if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<int64_t>() >= 0))
            return bad("\"seed\" takes a whole number from 0 to 18446744073709551615, got " + JsonGot(v));
        // The random lanes are seeded as the engine is made, before start-up's first frame.
        if (number != 1) return bad("a \"seed\" step is only ever the first step of a script: the run is seeded as it starts");
        step.kind = DriverStep::Kind::Seed;
        step.seed = v.get<uint64_t>();
    } else {
        return bad("unknown step \"" + key + "\"");
    }
    // Done last, so a wrong value is reported before a surplus key. The counted keys are known to
    // be present, so a difference means an extra one: {"press": "A/b", "x": 1} has 2 keys where 1
    // is allowed.
    if (s.size() != allowedKeys) {
        if (key == "touch") return bad("a \"touch\" step has no keys but \"touch\", \"x\" and \"y\"");
        if (step.kind == DriverStep::Kind::Until) return bad("a \"until\" step has one key and \"timeout\"");
        if (step.kind == DriverStep::Kind::Frames) return bad("a \"frames\" step has one key, \"dt\" and \"song\"");
        if (step.kind == DriverStep::Kind::Play) return bad("a \"play\" step has one key and \"diff\"");
        return bad("a \"" + key + "\" step has one key");
    }
    return true;
}

}  // namespace lf
