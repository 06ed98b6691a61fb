// The headless driver: plays the game through its real input, step by step, and reports
// what it is doing as one JSON snapshot. Exit status: 0 when every step ran and every
// expectation held, 3 for a step that cannot be carried out (a press that no button took
// among them), 4 for a failed expectation. Its touch steps and the autoplay bot move the
// primary touch (kTouchPointer); a press is a finger of its own (kPressPointer), a second
// finger while the primary touch is held. Steps come from a script (Run) or one at a time
// (RunStep: the driver on a socket).
#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/app/driver_hooks.h"
#include "engine/app/driver_script.h"
#include "engine/backend/backend.h"

namespace lf {

class Engine;
class RunRecorder;

// What became of one step.
struct StepResult {
    // Besides the exit statuses: the game quit before the step's end, or the step was ended
    // from outside between two of its frames (its client went away).
    static constexpr int kQuit = -1;
    static constexpr int kInterrupted = -2;
    int status = 0;
    std::string error;  // what went wrong, without the step's number
    bool dump = false;  // a dump: the snapshot is the step's answer
};

class Driver {
public:
    Driver(Engine& engine, DriverHooks& hooks, std::ostream& out, std::ostream& err);

    Json Snapshot();
    // Runs the steps; a game that quits ends the run with the game's own exit status. A step
    // whose last frame the game quits in has run; after it, only steps that look at the game
    // (expect, until, dump) may come.
    int Run(const std::vector<DriverStep>& steps);
    // Runs one step, through as many frames as it takes.
    StepResult RunStep(const DriverStep& step);
    // One frame of the game, as the steps run them (the autoplay bot's touch first, then the
    // frame and, in the window, the wait for the next); false once the game has quit.
    bool Frame();
    // Runs frames until start-up has finished (or the game quits), then prints a snapshot.
    int RunStartupAndDump();
    // Play to start once start-up is over (--play), before the first step.
    void SetPlayRequest(std::string song, std::string diff);
    // Runs start-up to its end and starts the requested play: 0, 2 when the game refuses the
    // song or difficulty (the message is printed), or -1 when the game quit.
    int StartRequestedPlay();
    // The window without a script: once start-up is over, the requested play (0 or 2).
    int PollRequestedPlay();
    // Asked after each frame of a step that runs many (between the drags of a press too):
    // true ends the step there (StepResult::kInterrupted).
    void SetInterrupt(std::function<bool()> interrupted) { interrupted_ = std::move(interrupted); }
    // Told of what the steps do between frames that a recording of the run keeps.
    void SetRecorder(RunRecorder* recorder) { recorder_ = recorder; }

    static constexpr int kStartupFrameLimit = 60 * 30;
    // A press that scrolls a list first: each drag moves over this many frames, and at most
    // this many drags are made.
    static constexpr int kDragMoves = 6;
    static constexpr int kMaxScrollDrags = 50;
    static constexpr int64_t kTouchPointer = PlatformEvent::kMouse;
    static constexpr int64_t kPressPointer = PlatformEvent::kMouse + 1;

private:
    // Frames of the step: `count` of them, each `seconds` long when given (and the song clock's
    // advance in each), or those of a list.
    StepResult RunFrames(int count, std::optional<double> seconds, std::optional<double> songAdvance);
    StepResult RunFrameList(const std::vector<RecordedFrame>& frames);
    StepResult Press(const DriverStep& step);
    StepResult Play(const DriverStep& step);
    // Starts play as --play does, and says so to the recording; false with the reason.
    bool StartPlay(const std::string& song, const std::string& diff, std::string& error);
    bool Interrupted() const { return interrupted_ && interrupted_(); }
    // A real drag of the pointer: down at `from` on one frame, moves over kDragMoves frames, up
    // at `to` on the next; false when the game quit.
    bool Drag(Vec2 from, Vec2 to);
    // Why the press at `spot` did not click its button (empty when it did): what the UI made of
    // the press pointer's down, the first since the one numbered `before`.
    std::string MissedPress(const ButtonSpot& spot, uint64_t before);

    Engine& engine_;
    DriverHooks& hooks_;
    std::ostream& out_;
    std::ostream& err_;
    Vec2 lastTouch_;
    bool playRequested_ = false;
    std::string playSong_, playDiff_;
    std::function<bool()> interrupted_;
    RunRecorder* recorder_ = nullptr;
};

}  // namespace lf
