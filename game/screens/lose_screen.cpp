#include "game/screens/lose_screen.h"

#include "engine/object/world.h"

namespace {
struct LoseShows {
    int count = 0;
};
}  // namespace

void LoseScreen::Show() {
    if (lf::World* world = lf::World::Current()) ++world->State<LoseShows>().count;
}

int LoseScreen::ShowCount() {
    lf::World* world = lf::World::Current();
    return world ? world->State<LoseShows>().count : 0;
}
