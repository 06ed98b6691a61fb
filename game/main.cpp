// Lanefall: the program.
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "game/game_components.h"
#include "game/game_driver_hooks.h"

namespace {
class Lanefall : public lf::GameSetup {
public:
    void RegisterComponents() override { RegisterGameComponents(); }
    std::unique_ptr<lf::DriverHooks> MakeHooks(lf::Engine& engine) override {
        return std::make_unique<GameDriverHooks>(engine);
    }
};
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Lanefall game;
    return lf::RunApp(args, argv[0], game);
}
