/*
 * Brings the run up in two steps: Awake binds the record and judges the catalogue, then Start
 * loads or creates the record and starts the splash driver's load. A refused catalogue ends the
 * run, and the two flags keep the later steps from touching the store.
 */
#include "game/core/game_manager.h"

#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/time/game_clock.h"
#include "game/core/database.h"
#include "game/core/startup_driver.h"
#include "game/core/catalogue_check.h"
#include "game/core/songs_manager.h"

void GameManager::Awake() {
    Singleton<GameManager>::Awake();
    // Must come before Start, whose SaveData stores the record bound here.
    Database::Bind(*this, Data, songManager);
    std::vector<std::string> problems;
    if (!songManager) problems.push_back("the game manager has no song catalogue");
    else problems = CatalogueCheck::Problems(*songManager);
    catalogueAccepted_ = problems.empty();
    if (!catalogueAccepted_) {
        for (const auto& p : problems) lf::Log::Error("The song catalogue is refused: " + p);
        GetWorld().Quit(1);
    }
}

void GameManager::Start() {
    if (!catalogueAccepted_) return;  // nothing is read or written with a refused catalogue
    const int songs = static_cast<int>(songManager->songAudio.size());
    std::optional<GameData> stored = Database::LoadData(songs);
    if (stored) {
        Data = std::move(*stored);
    } else {
        Data = GameData::NewRecord(songs);  // song 0 unlocked, every score 0
        Database::SaveData();
    }
    // Set only once Data is filled; until then the quit and destroy hooks must not store the still
    // empty record over the player's.
    recordReady_ = true;
    if (StartupDriver* splash = StartupDriver::Current()) splash->Load();
    GetWorld().Clock().SetTargetFrameRate(60);
}

void GameManager::OnApplicationQuit() {
    Singleton<GameManager>::OnApplicationQuit();
    if (recordReady_) Database::SaveIfUnsaved(Data);
}

void GameManager::OnDestroy() {
    if (recordReady_) Database::SaveIfUnsaved(Data);
}
