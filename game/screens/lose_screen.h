// The lose screen. Until its panel exists, showing it records the call.
#pragma once

class LoseScreen {
public:
    static void Show();
    static int ShowCount();
};
