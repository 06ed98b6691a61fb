// The program: reads the command line, picks the back-end (a window, or headless), starts the
// engine on the first scene of the build list, and runs the frame loop or the driver script.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/app/driver_hooks.h"

namespace lf {

class Engine;

class GameSetup {
public:
    virtual ~GameSetup() = default;
    virtual void RegisterComponents() = 0;
    virtual std::unique_ptr<DriverHooks> MakeHooks(Engine& engine) = 0;
};

// The process's exit status: 0, 1 (the game failed to start or quit with an error), 2 (bad
// command line or script), 3 (a step could not be carried out), 4 (an expectation failed).
int RunApp(const std::vector<std::string>& args, const std::string& programPath, GameSetup& game);

}  // namespace lf
