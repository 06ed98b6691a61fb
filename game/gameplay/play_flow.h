// How play reaches the screens that sit above it: the count-down picture, the pause popup, and
// the win and lose screens. The program wires them when it registers the screens; unset, play
// runs on without them.
#pragma once
#include <cstdint>

struct PlayFlow {
    static inline void (*ShowStart)(int32_t step) = nullptr;
    static inline void (*ShowPause)() = nullptr;
    static inline void (*ShowWin)(int32_t score) = nullptr;
    static inline void (*ShowLose)() = nullptr;

    static void Start(int32_t step) {
        if (ShowStart) ShowStart(step);
    }
    static void Pause() {
        if (ShowPause) ShowPause();
    }
    static void Win(int32_t score) {
        if (ShowWin) ShowWin(score);
    }
    static void Lose() {
        if (ShowLose) ShowLose();
    }
};
