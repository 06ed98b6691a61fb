#include "engine/app/app.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/app/command_line.h"
#include "engine/app/driver.h"
#include "engine/app/engine.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/openal/openal_device.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/io/file_reader.h"
#include "engine/io/read_limits.h"
#include "engine/log/log.h"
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

    if (!game.ReadOptions(cl, error)) {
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
    options.seeded = cl.seed.has_value();
    options.seed = cl.seed.value_or(0);
    // The window plays through the sound card; headless keeps time on a silent device.
    if (!cl.headless) options.openAudio = OpenAlDevice::Open;
    Engine engine(std::move(backend), options);
    // The same, should the file have changed since the check.
    if (const std::string& storeError = engine.Prefs().OpenError(); !storeError.empty()) {
        Log::Error("The game cannot start: the saved game cannot be opened: " + storeError);
        return 1;
    }
    game.Attach(engine);
    game.RegisterComponents();

    if (!engine.Scenes().LoadBuildList("scenes/scenes.json", error)) {
        Log::Error("The game cannot start: " + error);
        return 1;
    }
    if (!engine.Scenes().LoadScene(0)) return 1;
    std::unique_ptr<DriverHooks> hooks = game.MakeHooks(engine);
    Driver driver(engine, *hooks, std::cout, std::cerr);
    if (cl.play) driver.SetPlayRequest(*cl.play, cl.diff);

    if (!steps.empty() || !cl.script.empty()) return driver.Run(steps);
    if (cl.headless) return driver.RunStartupAndDump();
    while (!engine.QuitRequested()) {
        if (const int status = driver.PollRequestedPlay(); status != 0) return status;
        engine.Frame();
        engine.GetBackend().WaitForNextFrame(engine.Clock().TargetFrameRate());
    }
    return engine.ExitCode();
}

}  // namespace lf
