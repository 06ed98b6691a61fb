// The program: reads the command line, picks the back-end (a window, or headless), starts the
// engine on the first scene of the build list, and runs the frame loop or the driver script.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/app/driver_hooks.h"

namespace lf {

class Engine;
struct CommandLine;

class GameSetup {
public:
    virtual ~GameSetup() = default;
    // Reads what the game itself takes from the command line (its services file), before
    // anything runs; false with a message naming the file and the place (status 2).
    virtual bool ReadOptions(const CommandLine& /*commandLine*/, std::string& /*error*/) { return true; }
    // Gives the run's world what the game brings along (its outside services), once the engine
    // is made and before its first frame or scene. The game setup outlives the engine.
    virtual void Attach(Engine& /*engine*/) {}
    virtual void RegisterComponents() = 0;
    virtual std::unique_ptr<DriverHooks> MakeHooks(Engine& engine) = 0;
};

// The process's exit status: 0, 1 (the game failed to start or quit with an error), 2 (bad
// command line or script), 3 (a step could not be carried out), 4 (an expectation failed).
int RunApp(const std::vector<std::string>& args, const std::string& programPath, GameSetup& game);

}  // namespace lf
