// The main menu on which the game opens. Until the panels exist, showing it only counts.
#pragma once

class MainScreen {
public:
    static void Show();
    static int ShowCount();
};
