// Lanefall: the program.
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/command_line.h"
#include "engine/app/engine.h"
#include "game/game_components.h"
#include "game/game_driver_hooks.h"
#include "game/local_sdk.h"

namespace {
// Carries the services options from the command line to the engine: ReadOptions fills services_
// and Attach moves it into the LocalSdk that sdk_ owns.
class Lanefall : public lf::GameSetup {
public:
    bool ReadOptions(const lf::CommandLine& commandLine, std::string& error) override {
        if (commandLine.services.empty()) return true;  // every service offline
        return LocalSdk::ReadFile(commandLine.services, services_, error);
    }
    void Attach(lf::Engine& engine) override {
        // This spends services_, so ReadOptions has to come first.
        sdk_ = std::make_unique<LocalSdk>(std::move(services_), engine.Options().dataDir);
        sdk_->Attach(engine);
    }
    void RegisterComponents() override { RegisterGameComponents(); }
    std::unique_ptr<lf::DriverHooks> MakeHooks(lf::Engine& engine) override {
        return std::make_unique<GameDriverHooks>(engine);
    }

private:
    LocalSdk::Options services_;
    std::unique_ptr<LocalSdk> sdk_;
};
}  // namespace

int main(int argc, char** argv) {
    // The program's own name is left out here and passed separately below.
    std::vector<std::string> args(argv + 1, argv + argc);
    // Lives in main, so the LocalSdk it owns remains until RunApp has returned.
    Lanefall game;
    return lf::RunApp(args, argv[0], game);
}
