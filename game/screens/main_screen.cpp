#include "game/screens/main_screen.h"

#include "engine/object/world.h"

namespace {
struct Shows {
    int count = 0;
};
}  // namespace

void MainScreen::Show() {
    if (lf::World* world = lf::World::Current()) ++world->State<Shows>().count;
}

int MainScreen::ShowCount() {
    lf::World* world = lf::World::Current();
    return world ? world->State<Shows>().count : 0;
}
