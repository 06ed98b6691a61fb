// A run of the game as the program starts one: the engine on the shipped (or a given) assets,
// the game's components, the start-up scene run to its end, then Free play of a song started
// as --play does, with the autoplay bot at the touch. Benchmarks of play drive it frame by
// frame.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "bench/backends.h"
#include "engine/app/engine.h"
#include "game/core/difficult.h"
#include "game/game_driver_hooks.h"

class GameplayController;
class SongsManager;

namespace bench {

class PlaySession {
public:
    struct Options {
        On on = On::Headless;
        std::filesystem::path assetsDir;  // empty: the shipped assets
        bool sound = false;               // through OpenAL Soft (else the silent time-keeping device)
    };

    // The engine with start-up run to its end; null with the reason in `error`.
    static std::unique_ptr<PlaySession> Start(const Options& options, std::string& error);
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

    std::filesystem::path dataDir_;
    std::unique_ptr<lf::Engine> engine_;
    std::unique_ptr<GameDriverHooks> hooks_;
};

}  // namespace bench
