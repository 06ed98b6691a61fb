#include "game/screens/win_screen.h"

#include "engine/object/world.h"

namespace {
struct WinShows {
    int count = 0;
    int32_t score = 0;
};
WinShows* State() {
    lf::World* world = lf::World::Current();
    return world ? &world->State<WinShows>() : nullptr;
}
}  // namespace

void WinScreen::Show(int32_t score) {
    if (WinShows* s = State()) {
        ++s->count;
        s->score = score;
    }
}

int WinScreen::ShowCount() {
    WinShows* s = State();
    return s ? s->count : 0;
}

int32_t WinScreen::LastScore() {
    WinShows* s = State();
    return s ? s->score : 0;
}
