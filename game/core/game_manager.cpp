#include "game/core/game_manager.h"

#include "engine/log/log.h"
#include "game/core/database.h"
#include "game/core/splash_manager.h"
#include "game/gameplay/catalogue_check.h"
#include "game/gameplay/songs_manager.h"

void GameManager::Awake() {
    Singleton<GameManager>::Awake();
    std::vector<std::string> problems;
    if (!songManager) problems.push_back("the game manager has no song catalogue");
    else problems = CatalogueCheck::Problems(*songManager);
    catalogueAccepted_ = problems.empty();
    if (!catalogueAccepted_) {
        for (const auto& p : problems) lf::Log::Error("The song catalogue is refused: " + p);
        GetEngine().Quit(1);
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
    if (SplashManager::Instance) SplashManager::Instance->Load();
    GetEngine().Clock().SetTargetFrameRate(60);
}
