// The play context: what is being played (mode, song or chapter, difficulty) and whether
// play is running, plus the delayed callbacks used across the game. One copy per run (run
// state of its world), never saved; every launch starts from the initial values.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/task/task.h"
#include "game/core/difficult.h"

// Whether play runs. It stands on the run's play clock: setting it starts or ends play there,
// and it reads false while play is paused (the pause menu), whatever it was set to. Outside a
// run it is a plain flag.
class PlayingFlag {
public:
    PlayingFlag& operator=(bool playing);
    operator bool() const;  // NOLINT: reads as the flag it stands for

private:
    bool own_ = false;
};

class Context {
public:
    PlayingFlag isPlaying;
    bool isFreePlay = false;
    // A try of a Free play song the player has not bought, started from the command line: its
    // win records no score and pays no gold. Every other start of play clears it.
    bool isTry = false;
    int32_t selectedSong = 0;
    Difficult selectedDiff = Difficult::EASY;

    // The play context of the current run: Context::Current().isPlaying.
    static Context& Current();

    // Waits `delay` seconds of game time, then calls `callback` once. Start it on an object:
    //   StartTask(Context::IECallback(0.1f, [this] { ... }));
    static lf::Task IECallback(float delay, std::function<void()> callback);
    // While count > 0: count -= 1, callback, wait `delay`; then callbackEnd. So 2.5 gives three
    // calls, and callbackEnd comes one delay after the last.
    static lf::Task IECallbackLoop(float delay, float count, std::function<void()> callback,
                                   std::function<void()> callbackEnd);
};
