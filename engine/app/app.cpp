#include "engine/app/app.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

#include "engine/app/command_line.h"
#include "engine/app/driver.h"
#include "engine/app/driver_socket.h"
#include "engine/app/engine.h"
#include "engine/app/remote_driver.h"
#include "engine/app/run_recorder.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/openal/openal_device.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/io/file_reader.h"
#include "engine/io/read_limits.h"
#include "engine/log/log.h"
#include "engine/prefs/durable_file.h"
#include "engine/prefs/folder_lock.h"
#include "engine/render/texture_preload.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

// The atlases whose pages every run draws from its first frames.
constexpr const char* kPreloadList = "atlases/preload.json";

fs::path FindAssets(const CommandLine& cl, const std::string& programPath) {
    if (!cl.assetsDir.empty()) return cl.assetsDir;
    if (const char* env = std::getenv("LANEFALL_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::canonical(programPath, ec);
    if (!ec) {
        for (fs::path dir : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"}) {
            if (fs::exists(dir / "scenes" / "scenes.json", ec)) return dir;
        }
    }
    return fs::path(LANEFALL_SOURCE_DIR) / "assets";
}

// The art the build draws and packs: named by LANEFALL_GENERATED, else the "generated" folder
// beside the program (or its parent, as for the assets), else the one of the build that made it.
fs::path FindGenerated(const std::string& programPath) {
    if (const char* env = std::getenv("LANEFALL_GENERATED"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::canonical(programPath, ec);
    if (!ec) {
        for (fs::path dir : {exe.parent_path() / "generated", exe.parent_path().parent_path() / "generated"}) {
            if (fs::is_directory(dir, ec)) return dir;
        }
    }
    return LANEFALL_GENERATED_DIR;
}

bool ReadScript(const std::string& source, std::string& text, std::string& error) {
    if (source == "-") return FileReader::ReadStandardInput(read_limits::kScriptBytes, text, error);
    return FileReader::Read(source, read_limits::kScriptBytes, text, error) == FileReader::Status::Read;
}

// The run's seed: --seed, else a script's seed step (the two must agree), else, for a run that
// is recorded, one drawn now, so that the recording can give it to its replay.
bool PickSeed(const CommandLine& cl, const std::vector<DriverStep>& steps, std::optional<uint64_t>& seed,
              std::string& error) {
    seed = cl.seed;
    if (!steps.empty() && steps.front().kind == DriverStep::Kind::Seed) {
        if (seed && *seed != steps.front().seed) {
            error = "the script seeds the run with " + std::to_string(steps.front().seed) + " (step 1), and --seed with " +
                    std::to_string(*seed);
            return false;
        }
        seed = steps.front().seed;
    }
    if (!seed && !cl.record.empty()) {
        std::random_device device;
        seed = (static_cast<uint64_t>(device()) << 32) ^ device();
    }
    return true;
}

// The frames of the run, as the command line asks: a script, the driver on a socket, a
// snapshot of start-up (headless), or the window's own loop.
int RunLoop(const CommandLine& cl, const std::vector<DriverStep>& steps, Engine& engine, Driver& driver) {
    if (cl.driverPort) {
        std::string error;
        std::unique_ptr<DriverSocket> socket = DriverSocket::Open(*cl.driverPort, error);
        if (!socket) {
            std::cerr << "lanefall: --driver-port: " << error << "\n";
            return 1;
        }
        std::cout << "lanefall: the driver listens on 127.0.0.1:" << socket->Port() << std::endl;
        RemoteDriver remote(engine, driver, *socket);
        while (true) {
            if (const int status = driver.PollRequestedPlay(); status != 0) return status;
            if (!remote.ServeFrame()) break;
        }
        socket->Drain(1.0);  // the answer to the step the game quit with
        return engine.ExitCode();
    }
    if (!steps.empty() || !cl.script.empty()) return driver.Run(steps);
    if (cl.headless) return driver.RunStartupAndDump();
    while (!engine.QuitRequested()) {
        if (const int status = driver.PollRequestedPlay(); status != 0) return status;
        engine.Frame();
        engine.GetBackend().WaitForNextFrame(engine.Clock().TargetFrameRate());
    }
    return engine.ExitCode();
}

}  // namespace

int RunApp(const std::vector<std::string>& args, const std::string& programPath, GameSetup& game) {
    CommandLine cl;
    std::string error;
    if (!CommandLine::Parse(args, cl, error)) {
        std::cerr << "lanefall: " << error << "\n" << CommandLine::Usage();
        return 2;
    }
    if (cl.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    std::vector<DriverStep> steps;
    if (!cl.script.empty()) {
        std::string text;
        if (!ReadScript(cl.script, text, error) || !DriverScript::Parse(text, steps, error)) {
            std::cerr << "lanefall: " << error << "\n";
            return 2;
        }
    }
    std::optional<uint64_t> seed;
    if (!PickSeed(cl, steps, seed, error)) {
        std::cerr << "lanefall: " << error << "\n";
        return 2;
    }

    // A store that cannot even be opened is the player's to see to: nothing runs, nothing is
    // locked, written over or moved.
    const fs::path dataDir = cl.dataDir.empty() ? PrefStore::DefaultDataDir() : fs::path(cl.dataDir);
    if (const std::string storeError = PrefStore::CheckOpenable(dataDir); !storeError.empty()) {
        Log::Error("The game cannot start: the saved game cannot be opened: " + storeError);
        return 1;
    }
    // One run per data folder, held until the run ends: a second one would undo its saves.
    FolderLock dataLock;
    if (!FolderLock::Acquire(dataDir, dataLock, error)) {
        std::cerr << "lanefall: " << error << "\n";
        return 1;
    }

    // The recording's start is written at once: a file that cannot be written is known before
    // the run that it would lose.
    if (!cl.record.empty()) {
        std::string warning;
        const std::string start = RunRecorder::StartText(*seed);
        if (!DurableFile::WriteAtomically(cl.record, start, error, warning)) {
            std::cerr << "lanefall: --record: " << error << "\n";
            return 2;
        }
    }

    // The art's pages are decoded on worker threads from now on, while the window is made.
    const fs::path assetsDir = FindAssets(cl, programPath);
    const fs::path generatedDir = FindGenerated(programPath);
    Assets art(assetsDir, generatedDir);
    std::shared_ptr<TexturePreload> preload = TexturePreload::Start(art, kPreloadList, error);
    if (!preload && !error.empty()) Log::Error("The art is not decoded ahead: " + error);
    error.clear();

    std::unique_ptr<Backend> backend;
    if (cl.headless) {
        backend = std::make_unique<HeadlessBackend>();
    } else {
        backend = SdlBackend::Create(error);
        if (!backend) {
            std::cerr << "lanefall: cannot open a window: " << error
                      << "; run with --headless to play without a display\n";
            return 1;
        }
    }

    EngineOptions options;
    options.assetsDir = assetsDir;
    options.generatedDir = generatedDir;
    options.preload = std::move(preload);
    options.dataDir = dataDir;
    options.seeded = seed.has_value();
    options.seed = seed.value_or(0);
    // The window plays through the sound card; headless keeps time on a silent device.
    if (!cl.headless) options.openAudio = OpenAlDevice::Open;
    Engine engine(std::move(backend), options);
    // The same, should the file have changed since the check.
    if (const std::string& storeError = engine.Prefs().OpenError(); !storeError.empty()) {
        Log::Error("The game cannot start: the saved game cannot be opened: " + storeError);
        return 1;
    }
    game.RegisterComponents();

    if (!engine.Scenes().LoadBuildList("scenes/scenes.json", error)) {
        Log::Error("The game cannot start: " + error);
        return 1;
    }
    if (!engine.Scenes().LoadScene(0)) return 1;
    std::unique_ptr<DriverHooks> hooks = game.MakeHooks(engine);
    Driver driver(engine, *hooks, std::cout, std::cerr);
    if (cl.play) driver.SetPlayRequest(*cl.play, cl.diff);
    std::unique_ptr<RunRecorder> recorder;
    if (!cl.record.empty()) {
        recorder = std::make_unique<RunRecorder>(engine, *hooks, cl.record, *seed);
        engine.SetFrameWatcher(recorder.get());
        driver.SetRecorder(recorder.get());
    }

    const int status = RunLoop(cl, steps, engine, driver);
    // However the run ended (the script's end or a failed step, the window closed, the game
    // quitting), what it was is written.
    if (recorder) {
        engine.SetFrameWatcher(nullptr);
        if (!recorder->Finish(error)) {
            Log::Error("The recording of the run cannot be written: " + error);
            return status != 0 ? status : 1;
        }
    }
    return status;
}

}  // namespace lf
