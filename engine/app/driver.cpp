#include "engine/app/driver.h"

#include <charconv>
#include <cmath>
#include <ostream>

#include "engine/app/engine.h"
#include "engine/log/log.h"

namespace lf {

Driver::Driver(Engine& engine, DriverHooks& hooks, std::ostream& out, std::ostream& err)
    : engine_(engine), hooks_(hooks), out_(out), err_(err) {}

Json Driver::Snapshot() {
    Json s = Json::object();
    s["frame"] = engine_.Clock().FrameCount();
    s["time"] = engine_.Clock().TimeD();
    s["timeScale"] = FloatForJson(engine_.Clock().TimeScale());
    hooks_.Snapshot(s);
    Json log = Json::array();
    for (const auto& line : Log::Lines()) log.push_back(line.Formatted());
    s["log"] = std::move(log);
    return s;
}

bool Driver::Frame() {
    if (engine_.QuitRequested()) return false;
    hooks_.BeforeFrame();
    engine_.Frame();
    if (!engine_.GetBackend().IsHeadless()) engine_.GetBackend().WaitForNextFrame(engine_.Clock().TargetFrameRate());
    return !engine_.QuitRequested();
}

void Driver::SetPlayRequest(std::string song, std::string diff) {
    playRequested_ = true;
    playSong_ = std::move(song);
    playDiff_ = std::move(diff);
}

int Driver::StartRequestedPlay() {
    if (!playRequested_) return 0;
    for (int i = 0; i < kStartupFrameLimit && !hooks_.StartupDone(); ++i) {
        if (!Frame()) return -1;
    }
    return PollRequestedPlay();
}

int Driver::PollRequestedPlay() {
    if (!playRequested_ || !hooks_.StartupDone() || engine_.QuitRequested()) return 0;
    playRequested_ = false;
    std::string error;
    if (!hooks_.StartPlay(playSong_, playDiff_, error)) {
        err_ << "lanefall: --play: " << error << "\n";
        return 2;
    }
    return 0;
}

int Driver::RunStartupAndDump() {
    for (int i = 0; i < kStartupFrameLimit && !hooks_.StartupDone(); ++i) {
        if (!Frame()) break;
    }
    if (!engine_.QuitRequested() && !hooks_.StartupDone())
        Log::Warning("start-up did not finish within " + std::to_string(kStartupFrameLimit) + " frames");
    if (const int status = PollRequestedPlay(); status != 0) return status;
    out_ << JsonDump(Snapshot()) << std::endl;
    return engine_.QuitRequested() ? engine_.ExitCode() : 0;
}

const Json* Driver::LookUp(const Json& root, std::string_view path, std::string& error) {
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
            if (ec != std::errc() || end != part.data() + part.size()) {
                error = "'" + std::string(path) + "': '" + walked + "' is a list; '" + std::string(part) + "' is not an index";
                return nullptr;
            }
            long size = static_cast<long>(at->size());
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

bool Driver::SameValue(const Json& expected, const Json& actual) {
    if (expected.is_number() && actual.is_number()) {
        double a = expected.get<double>(), b = actual.get<double>();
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
        if (expected.size() != actual.size()) return false;
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            auto other = actual.find(it.key());
            if (other == actual.end() || !SameValue(it.value(), *other)) return false;
        }
        return true;
    }
    return expected == actual;
}

int Driver::RunStep(const DriverStep& step, size_t number) {
    std::string at = "step " + std::to_string(number) + ": ";
    switch (step.kind) {
        case DriverStep::Kind::Wait:
        case DriverStep::Kind::Frames:
            for (int i = 0; i < step.frames; ++i) {
                if (!Frame()) return -1;
            }
            return 0;
        case DriverStep::Kind::Press: {
            ButtonSpot spot;
            std::string error;
            // A button outside the visible part of its list: drag the list until it is in view.
            for (int drags = 0;; ++drags) {
                const Vec2 before = spot.screen;
                if (!hooks_.FindButton(step.text, spot, error)) {
                    err_ << at << "cannot press '" << step.text << "': " << error << "\n";
                    return 3;
                }
                if (!spot.needsScroll) break;
                if (drags == kMaxScrollDrags || (drags > 0 && spot.screen == before)) {
                    err_ << at << "cannot press '" << step.text << "': it lies outside the visible part of its list, "
                         << "and dragging the list " << (drags > 0 ? "does not bring it nearer" : "cannot bring it into view")
                         << "\n";
                    return 3;
                }
                if (const int status = Drag(spot.dragFrom, spot.dragTo); status != 0) return status;
            }
            engine_.PushEvent({PlatformEvent::Kind::PointerDown, spot.screen});
            if (!Frame()) return -1;
            engine_.PushEvent({PlatformEvent::Kind::PointerUp, spot.screen});
            if (!Frame()) return -1;
            return 0;
        }
        case DriverStep::Kind::Back:
            engine_.PushEvent({PlatformEvent::Kind::Back, {}});
            return Frame() ? 0 : -1;
        case DriverStep::Kind::TouchDown:
        case DriverStep::Kind::TouchMove: {
            lastTouch_ = hooks_.TouchPoint(step.x, step.y);
            auto kind = step.kind == DriverStep::Kind::TouchDown ? PlatformEvent::Kind::PointerDown
                                                                  : PlatformEvent::Kind::PointerMove;
            engine_.PushEvent({kind, lastTouch_});
            return 0;
        }
        case DriverStep::Kind::TouchUp:
            engine_.PushEvent({PlatformEvent::Kind::PointerUp, lastTouch_});
            return 0;
        case DriverStep::Kind::Autoplay: {
            std::string error;
            if (!hooks_.SetAutoplay(step.flag, error)) {
                err_ << at << "cannot set autoplay: " << error << "\n";
                return 3;
            }
            return 0;
        }
        case DriverStep::Kind::Background:
            engine_.SetBackground(step.flag);
            return 0;
        case DriverStep::Kind::Dump:
            if (step.flag) out_ << JsonDump(Snapshot()) << std::endl;
            return 0;
        case DriverStep::Kind::Screenshot: {
            // The back-end draws the next frame at full size for it, and saves it as it ends.
            std::string error;
            Backend& backend = engine_.GetBackend();
            if (!backend.RequestScreenshot(step.text, error)) {
                err_ << at << "cannot save the screenshot '" << step.text << "': " << error << "\n";
                return 3;
            }
            if (!Frame()) return -1;
            if (!backend.FinishScreenshot(error)) {
                err_ << at << "cannot save the screenshot '" << step.text << "': " << error << "\n";
                return 3;
            }
            return 0;
        }
        case DriverStep::Kind::Expect: {
            std::string message;
            if (Holds(step.expect, message)) return 0;
            err_ << at << "expectation failed" << message << "\n";
            return 4;
        }
        case DriverStep::Kind::Until: {
            std::string message;
            for (int i = 0; !Holds(step.expect, message); ++i) {
                if (i >= step.timeoutFrames) {
                    err_ << at << "not reached within " << step.timeoutFrames << " frames" << message << "\n";
                    return 4;
                }
                if (!Frame()) return -1;
            }
            return 0;
        }
    }
    return 0;
}

int Driver::Drag(Vec2 from, Vec2 to) {
    engine_.PushEvent({PlatformEvent::Kind::PointerDown, from});
    if (!Frame()) return -1;
    for (int i = 1; i <= kDragMoves; ++i) {
        const float t = static_cast<float>(i) / kDragMoves;
        engine_.PushEvent({PlatformEvent::Kind::PointerMove, {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t)}});
        if (!Frame()) return -1;
    }
    engine_.PushEvent({PlatformEvent::Kind::PointerUp, to});
    return Frame() ? 0 : -1;
}

bool Driver::Holds(const Json& expect, std::string& message) {
    Json snap = Snapshot();
    for (auto it = expect.begin(); it != expect.end(); ++it) {
        std::string error;
        const Json* actual = LookUp(snap, it.key(), error);
        // null expects the path absent (or null).
        if (it.value().is_null()) {
            if (!actual || actual->is_null()) continue;
            message = " at '" + it.key() + "': expected nothing there (null), got " + JsonDump(*actual);
            return false;
        }
        if (!actual) {
            message = ": " + error + " (expected " + JsonDump(it.value()) + ")";
            return false;
        }
        if (!SameValue(it.value(), *actual)) {
            message = " at '" + it.key() + "': expected " + JsonDump(it.value()) + ", got " + JsonDump(*actual);
            return false;
        }
    }
    return true;
}

int Driver::Run(const std::vector<DriverStep>& steps) {
    if (const int status = StartRequestedPlay(); status != 0) {
        if (status == -1) return engine_.ExitCode() != 0 ? engine_.ExitCode() : 3;
        return status;
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        int status = RunStep(steps[i], i + 1);
        if (status == -1) {
            err_ << "step " << (i + 1) << ": the game quit (status " << engine_.ExitCode() << ")\n";
            return engine_.ExitCode() != 0 ? engine_.ExitCode() : 3;
        }
        if (status != 0) return status;
    }
    return 0;
}

}  // namespace lf
