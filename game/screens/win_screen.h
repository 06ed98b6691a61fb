// The win screen. Until its panel exists, showing it records the call and the score.
#pragma once
#include <cstdint>

class WinScreen {
public:
    static void Show(int32_t score);
    static int ShowCount();
    static int32_t LastScore();
};
