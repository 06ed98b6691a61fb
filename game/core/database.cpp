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

// Whether the stored record is text (a getter of another kind answers its fallback, so two
// fallbacks tell the kinds apart).
bool HoldsText(const lf::PrefStore& prefs) {
    return prefs.GetString(Database::kKey, "a") != "a" || prefs.GetString(Database::kKey, "b") != "b";
}

// Keeps an unreadable stored record, as the kind of value it is, under a key of its own,
// never over an earlier one.
std::string KeepUnreadable(lf::PrefStore& prefs) {
    std::string key = Database::kUnreadableKey;
    for (int n = 2; prefs.HasKey(key); ++n) key = std::string(Database::kUnreadableKey) + "." + std::to_string(n);
    const char* from = Database::kKey;
    if (HoldsText(prefs)) {
        prefs.SetString(key, prefs.GetString(from));
    } else if (prefs.GetInt(from, 0) == prefs.GetInt(from, 1)) {
        prefs.SetInt(key, prefs.GetInt(from));
    } else {
        prefs.SetFloat(key, prefs.GetFloat(from));
    }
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
    GameData data = GameData::NewRecord(songCount);
    std::string error;
    bool read = HoldsText(prefs);
    if (!read) error = "it is a number, not the record's JSON text";
    else read = lf::FromJsonText(prefs.GetString(kKey), data, error);
    if (!read) {
        std::string kept = KeepUnreadable(prefs);
        lf::Log::Error("The stored player record (\"" + std::string(kKey) + "\" in " + prefs.FilePath().string() +
                       ") cannot be read: " + error + ". It is kept under \"" + kept +
                       "\" and a new record is started.");
        return std::nullopt;
    }
    return data;
}
