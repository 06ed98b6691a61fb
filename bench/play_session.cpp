/*
 * Builds a running game from nothing, hands it to a benchmark frame by frame and clears up after
 * it. Start puts together the backend, data folder, engine, services and driver hooks, then runs
 * the first scene until the hooks report start-up done. Play and RunCountDown must follow in that
 * order before Playing turns true, and from then on the caller drives Frame, with Pace where the
 * display's rate matters. Scores and the outcome are read from the game's own current objects, not
 * kept here.
 */
#include "bench/play_session.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/app/driver.h"
#include "engine/backend/openal/openal_device.h"
#include "engine/render/texture_preload.h"
#include "game/core/context.h"
#include "game/core/game_manager.h"
#include "game/game_components.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/gameplay/play_screen.h"
#include "game/ui/gui_manager.h"

namespace bench {
namespace fs = std::filesystem;

namespace {
// A variable that is set but empty counts as unset, and the source tree's folder is used.
fs::path ShippedAssets() {
    if (const char* env = std::getenv("LANEFALL_ASSETS"); env && *env) return env;
    return fs::path(LANEFALL_SOURCE_DIR) / "assets";
}
fs::path Generated() {
    if (const char* env = std::getenv("LANEFALL_GENERATED"); env && *env) return env;
    return LANEFALL_GENERATED_DIR;
}
}  // namespace

std::unique_ptr<PlaySession> PlaySession::Start(const Options& options, std::string& error) {
    // Taken before any work, so both start-up times include making the window and loading the
    // scene.
    const auto began = std::chrono::steady_clock::now();
    auto since = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(); };
    const fs::path assetsDir = options.assetsDir.empty() ? ShippedAssets() : options.assetsDir;
    // As the program: the pages are decoding while the window is made.
    lf::Assets art(assetsDir, Generated());
    std::shared_ptr<lf::TexturePreload> preload = lf::TexturePreload::Start(art, "atlases/preload.json", error);
    // A null preload without an error text is accepted, and the engine is then started with none.
    if (!preload && !error.empty()) return nullptr;
    std::unique_ptr<lf::Backend> backend = MakeBackend(options.on, error, options.renderer);
    if (!backend) return nullptr;
    // The constructor is private, so make_unique cannot reach it. Once dataDir_ is set, an early
    // return also removes the folder, through the destructor.
    std::unique_ptr<PlaySession> session(new PlaySession());
    std::string dir = (fs::temp_directory_path() / "lanefall_play_XXXXXX").string();
    // mkdtemp replaces the X's in place, so dir names the real folder only after this call.
    if (!mkdtemp(dir.data())) {
        error = "cannot make a data folder in " + fs::temp_directory_path().string();
        return nullptr;
    }
    session->dataDir_ = dir;

    lf::EngineOptions engineOptions;
    engineOptions.assetsDir = assetsDir;
    engineOptions.generatedDir = Generated();
    engineOptions.preload = std::move(preload);
    engineOptions.dataDir = session->dataDir_;
    engineOptions.seeded = true;
    engineOptions.seed = 1;
    if (options.sound) engineOptions.openAudio = lf::OpenAlDevice::Open;
    session->engine_ = std::make_unique<lf::Engine>(std::move(backend), engineOptions);
    // The outside services, offline, as the program gives them.
    session->services_ = std::make_unique<LocalSdk>(LocalSdk::Options{}, session->dataDir_);
    session->services_->Attach(*session->engine_);
    RegisterGameComponents();
    lf::Engine& engine = *session->engine_;
    if (!engine.Scenes().LoadBuildList("scenes/scenes.json", error)) return nullptr;
    if (!engine.Scenes().LoadScene(0)) {
        error = "the start-up scene did not load (see the log)";
        return nullptr;
    }
    session->hooks_ = std::make_unique<GameDriverHooks>(engine);
    StartupTimes& startup = session->startup_;
    for (int i = 0; i < lf::Driver::kStartupFrameLimit && !session->hooks_->StartupDone(); ++i) {
        if (i == 0) startup.firstFrame = since();
        session->Frame();
        lf::ButtonSpot spot;
        std::string notYet;
        const bool reactsNow =
            startup.interactive == 0 && session->hooks_->FindButton("MainScreen/btnFreePlay", spot, notYet);
        session->Pace();
        // The next frame, starting now, is the first to take a press.
        if (reactsNow) {
            // Read after Pace, so the wait for the display counts too. If the button is first
            // found after the frame with i = 41, frames becomes 42. A nonzero interactive also
            // ends the search in later rounds.
            startup.interactive = since();
            startup.frames = i + 1;
        }
    }
    // The loop also stops at its frame limit, so leaving it does not prove that start-up finished.
    if (!session->hooks_->StartupDone() || engine.QuitRequested()) {
        error = "start-up did not finish";
        return nullptr;
    }
    return session;
}

PlaySession::~PlaySession() {
    // The hooks were built on the engine and go first. The engine must be gone before its data
    // folder is deleted, which is why neither is left to the members' own destruction.
    hooks_.reset();
    engine_.reset();
    std::error_code ec;
    if (!dataDir_.empty()) fs::remove_all(dataDir_, ec);
}

bool PlaySession::Play(int song, Difficult diff, std::string& error) {
    // The hooks take text, so song 12 is passed as "12". Autoplay is set only once the song has
    // started.
    if (!hooks_->StartPlay(std::to_string(song), std::string(lf::EnumName(diff)), error)) return false;
    return hooks_->SetAutoplay(true, error);
}

bool PlaySession::RunCountDown() {
    // At most 600 frames, ten seconds at 60 Hz; headless they pass without waiting. None is run if
    // play is already on.
    for (int i = 0; i < 60 * 10 && !Playing(); ++i) {
        Frame();
        Pace();
    }
    return Playing();
}

void PlaySession::Frame() {
    hooks_->BeforeFrame();
    engine_->Frame();
}

void PlaySession::Pace() {
    if (!engine_->GetBackend().IsHeadless()) engine_->GetBackend().WaitForNextFrame(engine_->Clock().TargetFrameRate());
}

const SongsManager* PlaySession::Songs() const {
    GameManager* gm = engine_->GetWorld().FindObjectOfType<GameManager>();
    return gm ? gm->songManager : nullptr;
}

GameplayController* PlaySession::Controller() const { return GameplayController::Current(); }

bool PlaySession::Playing() const { return Context::Current().isPlaying; }

int PlaySession::Caught() const {
    PlayScreen* screen = PlayScreen::Instance();
    return screen ? screen->move : 0;
}

int PlaySession::NotesOfRun() const {
    PlayScreen* screen = PlayScreen::Instance();
    return screen ? screen->maxMove : 0;
}

bool PlaySession::Won() const {
    PlayScreen* screen = PlayScreen::Instance();
    GUIManager* gui = GUIManager::Instance();
    UIPanel* top = gui ? gui->GetCurrentScreen() : nullptr;
    // The win screen must still be the current one, so ask before moving on from it. A win with
    // 299 of 300 notes caught gives false.
    const bool winShown = top && top->GetID() == UI_PANEL::WinScreen;
    return screen && !screen->isLose && winShown && screen->move == screen->maxMove;
}

}  // namespace bench
