#include "game/screens/main_screen.h"

#include "engine/app/engine.h"

namespace {
int& Count() {
    static int count = 0;
    static bool registered = [] {
        lf::Engine::OnNewEngine([] { count = 0; });
        return true;
    }();
    (void)registered;
    return count;
}
}  // namespace

void MainScreen::Show() { ++Count(); }
int MainScreen::ShowCount() { return Count(); }
