/*
 * Plays the game step by step: a step becomes platform events pushed to the engine or calls on the
 * game's hooks, with frames run as the step needs them. RunStep answers one step with a
 * StepResult; Run walks a script through it, numbers the messages and settles the exit status.
 * Game frames pass through Frame(), which runs nothing more once a quit is requested, so a loop
 * must test its result or the engine's quit flag. A requested play waits in playRequested_ until
 * start-up is over.
 */
#include "engine/app/driver.h"

#include <ostream>

#include "engine/app/engine.h"
#include "engine/app/run_recorder.h"
#include "engine/app/snapshot_query.h"
#include "engine/log/log.h"

namespace lf {
namespace {

StepResult Failed(int status, std::string error) { return {status, std::move(error), false}; }

}  // namespace

// The driver keeps references to all four, so they must outlive it.
Driver::Driver(Engine& engine, DriverHooks& hooks, std::ostream& out, std::ostream& err)
    : engine_(engine), hooks_(hooks), out_(out), err_(err) {}

Json Driver::Snapshot() { return SnapshotQuery::Make(engine_, hooks_); }

// The quit flag is tested before the frame, so that a game that has quit runs no further, and
// again after it, so that the frame it quits in already answers false. That frame has still run in
// full, which the steps that ignore the result count on.
bool Driver::Frame() {
    if (engine_.QuitRequested()) return false;
    hooks_.BeforeFrame();
    engine_.Frame();
    // Headless, nothing paces the frames: each starts as soon as the one before it is done.
    if (!engine_.GetBackend().IsHeadless()) engine_.GetBackend().WaitForNextFrame(engine_.Clock().TargetFrameRate());
    return !engine_.QuitRequested();
}

void Driver::SetPlayRequest(std::string song, std::string diff) {
    playRequested_ = true;
    playSong_ = std::move(song);
    playDiff_ = std::move(diff);
}

int Driver::StartRequestedPlay() {
    // Without a request no frame runs here, so the script's first step meets start-up from
    // wherever the engine stands.
    if (!playRequested_) return 0;
    for (int i = 0; i < kStartupFrameLimit && !hooks_.StartupDone(); ++i) {
        if (!Frame()) return -1;
    }
    return PollRequestedPlay();
}

int Driver::PollRequestedPlay() {
    // This can be asked every frame: it answers 0 for as long as there is nothing to start.
    if (!playRequested_ || !hooks_.StartupDone() || engine_.QuitRequested()) return 0;
    // The request is cleared before the attempt, so a refused song is reported once and not again
    // at the next call.
    playRequested_ = false;
    std::string error;
    if (!StartPlay(playSong_, playDiff_, error)) {
        err_ << "lanefall: --play: " << error << "\n";
        return 2;
    }
    return 0;
}

bool Driver::StartPlay(const std::string& song, const std::string& diff, std::string& error) {
    if (!hooks_.StartPlay(song, diff, error)) return false;
    // Only a play that the game accepted reaches the recording.
    if (recorder_) recorder_->Played(song, diff);
    return true;
}

int Driver::RunStartupAndDump() {
    for (int i = 0; i < kStartupFrameLimit && !hooks_.StartupDone(); ++i) {
        // A break rather than a return: a game that quits during start-up still gets its snapshot
        // printed, and its own exit code is returned at the end.
        if (!Frame()) break;
    }
    if (!engine_.QuitRequested() && !hooks_.StartupDone())
        Log::Warning("start-up did not finish within " + std::to_string(kStartupFrameLimit) + " frames");
    if (const int status = PollRequestedPlay(); status != 0) return status;
    out_ << JsonDump(Snapshot()) << std::endl;
    return engine_.QuitRequested() ? engine_.ExitCode() : 0;
}

StepResult Driver::RunFrames(int count, std::optional<double> seconds, std::optional<double> songAdvance) {
    // A game that quits in the step's last frame has run the whole step.
    for (int i = 0; i < count; ++i) {
        // Asked only from the second frame on, so an interrupted step has run at least one frame.
        if (i > 0 && Interrupted()) return {StepResult::kInterrupted};
        if (engine_.QuitRequested()) return {StepResult::kQuit};
        // The length is handed over anew before each frame. A song advance without a length would
        // go unused here, and the script parser refuses that pair.
        if (seconds) engine_.GiveNextFrame(*seconds, songAdvance);
        // The result is dropped because the next turn's quit test reports it: with a count of 3, a
        // quit in frame 2 gives kQuit, while a quit in frame 3 leaves the loop and counts as
        // success.
        Frame();
    }
    return {};
}

StepResult Driver::RunFrameList(const std::vector<RecordedFrame>& frames) {
    for (size_t i = 0; i < frames.size(); ++i) {
        if (i > 0 && Interrupted()) return {StepResult::kInterrupted};
        if (engine_.QuitRequested()) return {StepResult::kQuit};
        engine_.GiveNextFrame(frames[i].seconds, frames[i].songAdvance);
        Frame();
    }
    return {};
}

StepResult Driver::RunStep(const DriverStep& step) {
    // Once the game has quit, the steps that only look at it still run (the expectation that
    // ends a recorded run that quit from the main menu); the others cannot.
    using Kind = DriverStep::Kind;
    // Seed belongs here too, as it only compares the engine's options.
    const bool looks = step.kind == Kind::Expect || step.kind == Kind::Until || step.kind == Kind::Dump || step.kind == Kind::Seed;
    if (engine_.QuitRequested() && !looks) return {StepResult::kQuit};
    switch (step.kind) {
        case DriverStep::Kind::Wait:
        case DriverStep::Kind::Frames:
            return RunFrames(step.frames, step.frameSeconds, step.frameAdvance);
        case DriverStep::Kind::FrameList:
            return RunFrameList(step.frameList);
        case DriverStep::Kind::Events:
            // No frame runs here. The events wait for a later step's frame, so several steps can
            // put input into the same one.
            for (const PlatformEvent& e : step.events) engine_.PushEvent(e);
            return {};
        case DriverStep::Kind::Press:
            return Press(step);
        case DriverStep::Kind::Back:
            engine_.PushEvent({PlatformEvent::Kind::Back, {}});
            // The frame lets the next step see what the key did. If the game quits in it, this
            // step still succeeds, and the next step that needs a running game reports the quit.
            Frame();
            return {};
        case DriverStep::Kind::TouchDown:
        case DriverStep::Kind::TouchMove: {
            // The converted point is kept because a touch up is sent with no place of its own; it
            // lifts the finger where the last down or move put it.
            lastTouch_ = hooks_.TouchPoint(step.x, step.y);
            auto kind = step.kind == DriverStep::Kind::TouchDown ? PlatformEvent::Kind::PointerDown
                                                                  : PlatformEvent::Kind::PointerMove;
            engine_.PushEvent({kind, lastTouch_, kTouchPointer});
            return {};
        }
        case DriverStep::Kind::TouchUp:
            engine_.PushEvent({PlatformEvent::Kind::PointerUp, lastTouch_, kTouchPointer});
            return {};
        case DriverStep::Kind::Autoplay: {
            std::string error;
            if (!hooks_.SetAutoplay(step.flag, error)) return Failed(3, "cannot set autoplay: " + error);
            return {};
        }
        case DriverStep::Kind::Background:
            engine_.SetBackground(step.flag);
            if (recorder_) recorder_->Background(step.flag);
            return {};
        case DriverStep::Kind::Dump:
            // Nothing is printed here: the flag asks the caller for the snapshot, so each caller
            // can deliver it its own way. A false flag asks for none.
            return {0, {}, step.flag};
        case DriverStep::Kind::Screenshot: {
            // The back-end draws the next frame at full size for it, and saves it as it ends.
            std::string error;
            Backend& backend = engine_.GetBackend();
            if (!backend.RequestScreenshot(step.text, error))
                return Failed(3, "cannot save the screenshot '" + step.text + "': " + error);
            Frame();
            // Asked even when the game quit in that frame, since the frame has run in full.
            if (!backend.FinishScreenshot(error))
                return Failed(3, "cannot save the screenshot '" + step.text + "': " + error);
            return {};
        }
        case DriverStep::Kind::Expect: {
            SnapshotQuery query(engine_, hooks_, step.expect);
            if (query.Holds()) return {};
            return Failed(4, "expectation failed" + query.Failure());
        }
        case DriverStep::Kind::Until: {
            SnapshotQuery query(engine_, hooks_, step.expect);
            // The state is looked at before any frame, so one already reached costs none. With a
            // timeout of 2 frames there are three looks: at once, after frame 1 and after frame 2.
            for (int i = 0; !query.Holds(); ++i) {
                if (i >= step.timeoutFrames)
                    return Failed(4, "not reached within " + std::to_string(step.timeoutFrames) + " frames" + query.Failure());
                if (i > 0 && Interrupted()) return {StepResult::kInterrupted};
                // The frame the game quits in may also bring the awaited state, so the query is
                // asked once more before the quit is reported.
                if (!Frame() && !query.Holds()) return {StepResult::kQuit};
            }
            return {};
        }
        case DriverStep::Kind::Play:
            return Play(step);
        case DriverStep::Kind::Seed:
            // Seeded as the engine was made; here it is only checked that it was.
            if (!engine_.Options().seeded || engine_.Options().seed != step.seed)
                return Failed(3, "the run was not seeded with " + std::to_string(step.seed) +
                                     (engine_.Options().seeded ? " but with " + std::to_string(engine_.Options().seed)
                                                               : std::string(" but at random")) +
                                     " (a seed step is taken only as the first step of a script given with --script)");
            return {};
    }
    return {};
}

// First the list is dragged until FindButton gives a spot in view, then the touch goes down and up
// there on two separate frames, and last the UI's own record of the press decides whether it
// succeeded.
StepResult Driver::Press(const DriverStep& step) {
    ButtonSpot spot;
    std::string error;
    // A button outside the visible part of its list: drag the list until it is in view.
    for (int drags = 0;; ++drags) {
        // Holds the centre found on the previous turn, to tell whether the last drag moved the
        // button.
        const Vec2 before = spot.screen;
        if (!hooks_.FindButton(step.text, spot, error)) return Failed(3, "cannot press '" + step.text + "': " + error);
        if (!spot.needsScroll) break;
        // Gives up after kMaxScrollDrags drags, or sooner when a drag left the centre exactly
        // where it was, as repeating it would gain nothing. The first turn has no earlier centre
        // to compare with, hence the test on drags.
        if (drags == kMaxScrollDrags || (drags > 0 && spot.screen == before))
            return Failed(3, "cannot press '" + step.text + "': it lies outside the visible part of its list, and dragging the list " +
                                 (drags > 0 ? "does not bring it nearer" : "cannot bring it into view"));
        if (drags > 0 && Interrupted()) return {StepResult::kInterrupted};
        if (!Drag(spot.dragFrom, spot.dragTo)) return {StepResult::kQuit};
    }
    if (engine_.QuitRequested()) return {StepResult::kQuit};
    // A finger of its own: while the primary touch is held (the catcher's), this is a
    // second finger, which the UI takes.
    const PressRecord* last = engine_.UI().LastPressOf(kPressPointer);
    // The serial marks where the press begins: only a record with a higher one belongs to it. The
    // number is copied because the frames below can bring a new record; with no record yet, the
    // mark is 0.
    const uint64_t before = last ? last->serial : 0;
    engine_.PushEvent({PlatformEvent::Kind::PointerDown, spot.screen, kPressPointer});
    if (!Frame()) return {StepResult::kQuit};
    engine_.PushEvent({PlatformEvent::Kind::PointerUp, spot.screen, kPressPointer});
    // A quit is not tested here, as the button may be the one that ends the game: the click itself
    // still decides the step.
    Frame();
    // The press counts only when the button aimed at took the click.
    const std::string missed = MissedPress(spot, before);
    if (missed.empty()) return {};
    return Failed(3, "pressed '" + step.text + "', but " + missed);
}

StepResult Driver::Play(const DriverStep& step) {
    // As --play: start-up first, to its end.
    for (int i = 0; i < kStartupFrameLimit && !hooks_.StartupDone(); ++i) {
        if (!Frame()) return {StepResult::kQuit};
    }
    if (engine_.QuitRequested()) return {StepResult::kQuit};
    if (!hooks_.StartupDone())
        return Failed(3, "cannot play \"" + step.text + "\": start-up did not finish within " +
                             std::to_string(kStartupFrameLimit) + " frames");
    std::string error;
    // A refusal is status 3 here and 2 for --play, since here it is a step that could not be
    // carried out.
    if (!StartPlay(step.text, step.diff, error)) return Failed(3, "cannot play: " + error);
    return {};
}

bool Driver::Drag(Vec2 from, Vec2 to) {
    engine_.PushEvent({PlatformEvent::Kind::PointerDown, from, kPressPointer});
    if (!Frame()) return false;
    for (int i = 1; i <= kDragMoves; ++i) {
        // With 6 moves, t runs from 1/6 to 6/6, so the last move already reaches `to` and the
        // release adds no movement. A whole drag takes 8 frames: one down, six moves, one up.
        const float t = static_cast<float>(i) / kDragMoves;
        engine_.PushEvent({PlatformEvent::Kind::PointerMove, {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t)}, kPressPointer});
        if (!Frame()) return false;
    }
    engine_.PushEvent({PlatformEvent::Kind::PointerUp, to, kPressPointer});
    return Frame();
}

std::string Driver::MissedPress(const ButtonSpot& spot, uint64_t before) {
    using Outcome = PressRecord::Outcome;
    const PressRecord* press = engine_.UI().LastPressOf(kPressPointer);
    // A record no newer than the mark was left by an earlier touch, such as a drag of the list.
    if (!press || press->serial <= before) return "the touch never reached the UI";
    auto name = [](const Ref<Button>& b) { return "'" + (b ? b->Object().Name() : std::string("?")) + "'"; };
    // A spot that names no button accepts whichever one took the touch.
    const bool aimed = !spot.button || press->button == spot.button;
    // Refused and NoButton are settled before `aimed` is used, or a touch that no button took
    // would be reported as having gone to the wrong one.
    if (press->outcome == Outcome::Refused)
        return press->holder ? "another touch held the button " + name(press->holder) + ", and the UI takes one at a time"
                             : "another touch held a list, and the UI takes one touch at a time";
    if (press->outcome == Outcome::NoButton) return "no button took the touch at its centre";
    if (!aimed) return "the touch at its centre went to the button " + name(press->button) + " instead";
    switch (press->outcome) {
        // The one empty answer, and so the one success: the button aimed at was clicked.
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
        // A quit here leaves the script unrun, so a game that exits with 0 is still reported as 3.
        if (status == -1) return engine_.ExitCode() != 0 ? engine_.ExitCode() : 3;
        return status;
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        const StepResult result = RunStep(steps[i]);
        const std::string at = "step " + std::to_string(i + 1) + ": ";
        if (result.dump) out_ << JsonDump(Snapshot()) << std::endl;
        if (result.status == StepResult::kQuit) {
            err_ << at << "the game quit (status " << engine_.ExitCode() << ")\n";
            // As at start-up, an exit code of 0 becomes 3, because this step and those after it
            // did not complete.
            return engine_.ExitCode() != 0 ? engine_.ExitCode() : 3;
        }
        if (result.status == StepResult::kInterrupted) {
            err_ << at << "ended before its end\n";
            return 3;
        }
        if (result.status != 0) {
            err_ << at << result.error << "\n";
            return result.status;
        }
    }
    // Reached only when each step succeeded. A game that quit in the last frame of the last step
    // therefore ends the run with its own code, 0 included.
    return engine_.QuitRequested() ? engine_.ExitCode() : 0;
}

}  // namespace lf
