#include "game/core/database.h"

#include "engine/app/engine.h"
#include "engine/log/log.h"
#include "game/core/game_manager.h"
#include "game/gameplay/songs_manager.h"

namespace {

int CatalogueSongCount() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->songManager ? static_cast<int>(gm->songManager->songAudio.size()) : 0;
}

// Keeps an unreadable stored record under a key of its own, never over an earlier one.
std::string KeepUnreadable(lf::PrefStore& prefs, const std::string& text) {
    std::string key = Database::kUnreadableKey;
    for (int n = 2; prefs.HasKey(key); ++n) key = std::string(Database::kUnreadableKey) + "." + std::to_string(n);
    prefs.SetString(key, text);
    return key;
}

}  // namespace

bool Database::SaveRecord(const GameData& data) {
    lf::Engine* engine = lf::Engine::Current();
    if (!engine) return false;
    lf::PrefStore& prefs = engine->Prefs();
    prefs.SetString(kKey, lf::ToJsonText(data));
    std::string error;
    if (!prefs.Save(&error)) {
        lf::Log::Error("The player record could not be saved: " + error);
        return false;
    }
    return true;
}

bool Database::SaveData() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    return SaveRecord(gm->Data);
}

std::optional<GameData> Database::LoadData() { return LoadData(CatalogueSongCount()); }

std::optional<GameData> Database::LoadData(int songCount) {
    lf::Engine* engine = lf::Engine::Current();
    if (!engine) return std::nullopt;
    lf::PrefStore& prefs = engine->Prefs();
    if (!prefs.HasKey(kKey)) return std::nullopt;
    std::string text = prefs.GetString(kKey);
    GameData data = GameData::NewRecord(songCount);
    std::string error;
    if (!lf::FromJsonText(text, data, error)) {
        std::string kept = KeepUnreadable(prefs, text);
        lf::Log::Error("The stored player record (\"" + std::string(kKey) + "\" in " + prefs.FilePath().string() +
                       ") cannot be read: " + error + ". Its text is kept under \"" + kept +
                       "\" and a new record is started.");
        return std::nullopt;
    }
    return data;
}
