#include "engine/app/driver.h"

#include <ostream>

#include "engine/app/engine.h"
#include "engine/app/snapshot_query.h"
#include "engine/log/log.h"

namespace lf {

Driver::Driver(Engine& engine, DriverHooks& hooks, std::ostream& out, std::ostream& err)
    : engine_(engine), hooks_(hooks), out_(out), err_(err) {}

Json Driver::Snapshot() { return SnapshotQuery::Make(engine_, hooks_); }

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
            // A finger of its own: while the primary touch is held (the catcher's), this is a
            // second finger, which the UI takes.
            const PressRecord* last = engine_.UI().LastPressOf(kPressPointer);
            const uint64_t before = last ? last->serial : 0;
            engine_.PushEvent({PlatformEvent::Kind::PointerDown, spot.screen, kPressPointer});
            if (!Frame()) return -1;
            engine_.PushEvent({PlatformEvent::Kind::PointerUp, spot.screen, kPressPointer});
            if (!Frame()) return -1;
            // The press counts only when the button aimed at took the click.
            const std::string missed = MissedPress(spot, before);
            if (missed.empty()) return 0;
            err_ << at << "pressed '" << step.text << "', but " << missed << "\n";
            return 3;
        }
        case DriverStep::Kind::Back:
            engine_.PushEvent({PlatformEvent::Kind::Back, {}});
            return Frame() ? 0 : -1;
        case DriverStep::Kind::TouchDown:
        case DriverStep::Kind::TouchMove: {
            lastTouch_ = hooks_.TouchPoint(step.x, step.y);
            auto kind = step.kind == DriverStep::Kind::TouchDown ? PlatformEvent::Kind::PointerDown
                                                                  : PlatformEvent::Kind::PointerMove;
            engine_.PushEvent({kind, lastTouch_, kTouchPointer});
            return 0;
        }
        case DriverStep::Kind::TouchUp:
            engine_.PushEvent({PlatformEvent::Kind::PointerUp, lastTouch_, kTouchPointer});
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
        case DriverStep::Kind::SaveFault:
            engine_.Prefs().SetSaveFault(step.saveFault);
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
            SnapshotQuery query(engine_, hooks_, step.expect);
            if (query.Holds()) return 0;
            err_ << at << "expectation failed" << query.Failure() << "\n";
            return 4;
        }
        case DriverStep::Kind::Until: {
            SnapshotQuery query(engine_, hooks_, step.expect);
            for (int i = 0; !query.Holds(); ++i) {
                if (i >= step.timeoutFrames) {
                    err_ << at << "not reached within " << step.timeoutFrames << " frames" << query.Failure() << "\n";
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
    engine_.PushEvent({PlatformEvent::Kind::PointerDown, from, kPressPointer});
    if (!Frame()) return -1;
    for (int i = 1; i <= kDragMoves; ++i) {
        const float t = static_cast<float>(i) / kDragMoves;
        engine_.PushEvent({PlatformEvent::Kind::PointerMove, {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t)}, kPressPointer});
        if (!Frame()) return -1;
    }
    engine_.PushEvent({PlatformEvent::Kind::PointerUp, to, kPressPointer});
    return Frame() ? 0 : -1;
}

std::string Driver::MissedPress(const ButtonSpot& spot, uint64_t before) {
    using Outcome = PressRecord::Outcome;
    const PressRecord* press = engine_.UI().LastPressOf(kPressPointer);
    if (!press || press->serial <= before) return "the touch never reached the UI";
    auto name = [](const Ref<Button>& b) { return "'" + (b ? b->Object().Name() : std::string("?")) + "'"; };
    const bool aimed = !spot.button || press->button == spot.button;
    if (press->outcome == Outcome::Refused)
        return press->holder ? "another touch held the button " + name(press->holder) + ", and the UI takes one at a time"
                             : "another touch held a list, and the UI takes one touch at a time";
    if (press->outcome == Outcome::NoButton) return "no button took the touch at its centre";
    if (!aimed) return "the touch at its centre went to the button " + name(press->button) + " instead";
    switch (press->outcome) {
        case Outcome::Clicked: return {};
        case Outcome::ReleasedOff: return "the touch came up over something else (the button moved, or something covered it)";
        case Outcome::NotInteractable: return "the button was not interactable when the touch came up";
        case Outcome::Lost: return "the button went away (hidden or destroyed) before the touch came up";
        case Outcome::Dragged: return "the touch became a drag of its list";
        default: return "the touch did not come up";
    }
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
