// The headless driver: plays the game through its real input, step by step, and reports
// what it is doing as one JSON snapshot. Exit status: 0 when every step ran and every
// expectation held, 3 for a step that cannot be carried out (a press that no button took
// among them), 4 for a failed expectation. Its touch steps and the autoplay bot move the
// primary touch (kTouchPointer); a press is a finger of its own (kPressPointer), a second
// finger while the primary touch is held.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/app/driver_hooks.h"
#include "engine/app/driver_script.h"
#include "engine/backend/backend.h"

namespace lf {

class Engine;

class Driver {
public:
    Driver(Engine& engine, DriverHooks& hooks, std::ostream& out, std::ostream& err);

    Json Snapshot();
    // Runs the steps; a game that quits ends the run with the game's own exit status.
    int Run(const std::vector<DriverStep>& steps);
    // Runs frames until start-up has finished (or the game quits), then prints a snapshot.
    int RunStartupAndDump();
    // Play to start once start-up is over (--play), before the first step.
    void SetPlayRequest(std::string song, std::string diff);
    // Runs start-up to its end and starts the requested play: 0, 2 when the game refuses the
    // song or difficulty (the message is printed), or -1 when the game quit.
    int StartRequestedPlay();
    // The window without a script: once start-up is over, the requested play (0 or 2).
    int PollRequestedPlay();

    static constexpr int kStartupFrameLimit = 60 * 30;
    // A press that scrolls a list first: each drag moves over this many frames, and at most
    // this many drags are made.
    static constexpr int kDragMoves = 6;
    static constexpr int kMaxScrollDrags = 50;
    static constexpr int64_t kTouchPointer = PlatformEvent::kMouse;
    static constexpr int64_t kPressPointer = PlatformEvent::kMouse + 1;

private:
    bool Frame();  // false once the game has quit
    int RunStep(const DriverStep& step, size_t number);
    // A real drag of the pointer: down at `from` on one frame, moves over kDragMoves frames, up
    // at `to` on the next; 0, or -1 when the game quit.
    int Drag(Vec2 from, Vec2 to);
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
};

}  // namespace lf
