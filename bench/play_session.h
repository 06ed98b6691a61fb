// A run of the game as the program starts one: the art's pages decoded ahead, the engine on the
// shipped (or a given) assets, the game's components and its outside services (offline), the
// start-up scene run to its end (timed to the moment the main menu reacts), then Free play of a
// song started as --play does, with the autoplay bot at the touch. Benchmarks of play drive it
// frame by frame.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "bench/backends.h"
#include "engine/app/engine.h"
#include "game/core/difficult.h"
#include "game/game_driver_hooks.h"
#include "game/local_sdk.h"

class GameplayController;
class SongsManager;

namespace bench {

class PlaySession {
public:
    struct Options {
        On on = On::Headless;
        std::filesystem::path assetsDir;  // empty: the shipped assets
        bool sound = false;               // through OpenAL Soft (else the silent time-keeping device)
        // The window's renderer: the one the game picks, or SDL's software one.
        WindowRenderer renderer = WindowRenderer::Game;
    };

    // How start-up went, in seconds from the call to Start: the first frame's start, and the
    // start of the first frame whose main-menu buttons react (the first to take a press).
    struct StartupTimes {
        double firstFrame = 0;
        double interactive = 0;
        int frames = 0;  // frames run before it
    };

    // The engine with start-up run to its end, as the program starts it (the art decoded ahead
    // from the first moment, the window opened, the start-up scene run); null with the reason
    // in `error`.
    static std::unique_ptr<PlaySession> Start(const Options& options, std::string& error);
    const StartupTimes& Startup() const { return startup_; }
    ~PlaySession();

    // Free play of `song` at `diff`, the autoplay bot on; false with the reason.
    bool Play(int song, Difficult diff, std::string& error);
    // Runs frames until the count-down is over and the notes fall; false if it never ends.
    bool RunCountDown();

    // One frame as the driver runs it: the bot's touch, then the frame (no pacing).
    void Frame();
    // Waits for the next frame's time in a window (the display's pace); nothing headless.
    void Pace();

    lf::Engine& Eng() { return *engine_; }
    GameDriverHooks& Hooks() { return *hooks_; }
    const SongsManager* Songs() const;
    GameplayController* Controller() const;
    bool Playing() const;
    // Player notes caught and the run's player notes, as the play screen counts them.
    int Caught() const;
    int NotesOfRun() const;
    bool Won() const;

private:
    PlaySession() = default;

    StartupTimes startup_;
    std::filesystem::path dataDir_;
    std::unique_ptr<LocalSdk> services_;  // outlives the engine, as in the program
    std::unique_ptr<lf::Engine> engine_;
    std::unique_ptr<GameDriverHooks> hooks_;
};

}  // namespace bench
