#include "engine/app/driver_script.h"

#include <cerrno>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/io/json_reader.h"

namespace lf {
namespace {

// A number that a float holds (a touch's x).
bool IsFloat(const Json& v) {
    return v.is_number() && std::fabs(v.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

// What a "saveFault" step names.
constexpr std::pair<std::string_view, int> kSaveFaults[] = {
    {"none", 0}, {"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT}, {"EROFS", EROFS}, {"EACCES", EACCES}, {"EIO", EIO},
};

}  // namespace

bool DriverScript::SaveFaultByName(std::string_view name, int& err) {
    for (const auto& [known, code] : kSaveFaults) {
        if (known == name) {
            err = code;
            return true;
        }
    }
    return false;
}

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
    out.clear();
    for (size_t i = 0; i < data.size(); ++i) {
        const Json& s = data[i];
        std::string at = "step " + std::to_string(i + 1) + ": ";
        auto bad = [&](const std::string& what) {
            error = at + what;
            return false;
        };
        if (!s.is_object() || s.empty()) return bad("expected an object with one key, got " + JsonGot(s));
        DriverStep step;
        // A touch's "x" and "y" may come before its "touch".
        const std::string key = s.contains("touch") ? std::string("touch") : s.begin().key();
        const Json& v = s.contains("touch") ? s["touch"] : s.begin().value();
        size_t allowedKeys = 1;
        if (key == "wait") {
            // As many frames at most as a "frames" step (more would not fit the frame count).
            if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 ||
                v.get<double>() * 60.0 > 100000000.0)
                return bad("\"wait\" takes a number of seconds, 0 or more, got " + JsonGot(v));
            step.kind = DriverStep::Kind::Wait;
            step.frames = static_cast<int>(std::ceil(v.get<double>() * 60.0 - 1e-9));
        } else if (key == "frames") {
            if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 100000000)
                return bad("\"frames\" takes a whole number of frames, 0 or more, got " + JsonGot(v));
            step.kind = DriverStep::Kind::Frames;
            step.frames = static_cast<int>(v.get<int64_t>());
        } else if (key == "press") {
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
                if (s.contains("x") && !IsFloat(s["x"])) return bad("a touch's \"x\" must be a number");
            } else {
                return bad("\"touch\" takes \"down\", \"move\" or \"up\", got " + JsonGot(v));
            }
            if (s.contains("y")) {
                if (!IsFloat(s["y"])) return bad("a touch's \"y\" must be a number, got " + JsonGot(s["y"]));
                step.y = s["y"].get<float>();
            }
            allowedKeys = 1 + (s.contains("x") ? 1 : 0) + (s.contains("y") ? 1 : 0);
        } else if (key == "back") {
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
            step.expect = v;
        } else if (key == "until" || key == "timeout") {
            if (!s.contains("until") || !s["until"].is_object() || s["until"].empty())
                return bad("\"until\" takes an object of paths and values, got " +
                           (s.contains("until") ? JsonGot(s["until"]) : std::string("nothing")));
            const Json& t = s.contains("timeout") ? s["timeout"] : Json();
            if (!t.is_number() || !std::isfinite(t.get<double>()) || t.get<double>() < 0 || t.get<double>() * 60.0 > 100000000.0)
                return bad("an \"until\" step needs a \"timeout\" in seconds, 0 or more, got " +
                           (s.contains("timeout") ? JsonGot(t) : std::string("nothing")));
            step.kind = DriverStep::Kind::Until;
            step.expect = s["until"];
            step.timeoutFrames = static_cast<int>(std::ceil(t.get<double>() * 60.0 - 1e-9));
            allowedKeys = 2;
        } else if (key == "saveFault") {
            if (!v.is_string() || !SaveFaultByName(v.get<std::string>(), step.saveFault))
                return bad("\"saveFault\" takes \"ENOSPC\", \"EDQUOT\", \"EROFS\", \"EACCES\", \"EIO\" or \"none\", got " +
                           JsonGot(v));
            step.kind = DriverStep::Kind::SaveFault;
        } else {
            return bad("unknown step \"" + key + "\"");
        }
        if (s.size() != allowedKeys) {
            if (key == "touch") return bad("a \"touch\" step has no keys but \"touch\", \"x\" and \"y\"");
            return bad("a \"" + key + "\" step has one key" + (step.kind == DriverStep::Kind::Until ? " and \"timeout\"" : ""));
        }
        out.push_back(std::move(step));
    }
    return true;
}

}  // namespace lf
