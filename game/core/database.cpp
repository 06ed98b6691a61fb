#include "game/core/database.h"

#include "engine/io/json_reader.h"
#include "engine/log/log.h"
#include "engine/object/component.h"
#include "engine/object/world.h"
#include "engine/prefs/pref_store.h"
#include "game/core/songs_manager.h"

namespace {

// The record the run's owner bound, with its catalogue.
struct BoundRecord {
    lf::Ref<lf::Component> owner;
    GameData* record = nullptr;
    const SongsManager* catalogue = nullptr;

    GameData* Record() const { return owner ? record : nullptr; }
};

BoundRecord* Bound() {
    lf::World* world = lf::World::Current();
    return world ? &world->State<BoundRecord>() : nullptr;
}

int CatalogueSongCount() {
    BoundRecord* bound = Bound();
    return bound && bound->owner && bound->catalogue ? static_cast<int>(bound->catalogue->songAudio.size()) : 0;
}

lf::PrefStore* RunStore() {
    lf::World* world = lf::World::Current();
    return world ? world->Get<lf::PrefStore>() : nullptr;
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

// Stores `data` and flushes the store to disk. A failed save leaves the record in the store, so
// that the next save (a save point, the game's quit) writes it.
bool Store(lf::PrefStore& prefs, const GameData& data) {
    prefs.SetString(Database::kKey, lf::ToJsonText(data));
    const std::string unsavedBefore = prefs.UnsavedReason();
    std::string error;
    if (!prefs.Save(&error)) {
        lf::Log::Error("The player record could not be saved (" + prefs.UnsavedReason() + "): " + error +
                       ". It is saved again at the next save point and when the game quits.");
        return false;
    }
    if (!unsavedBefore.empty())
        lf::Log::Info("The player record is saved; the save before had failed (" + unsavedBefore + ").");
    return true;
}

}  // namespace

void Database::Bind(lf::Component& owner, GameData& record, const SongsManager* catalogue) {
    owner.GetWorld().State<BoundRecord>() = {&owner, &record, catalogue};
}

bool Database::SaveRecord(const GameData& data) {
    lf::PrefStore* prefs = RunStore();
    return prefs && Store(*prefs, data);
}

bool Database::SaveData() {
    BoundRecord* bound = Bound();
    GameData* record = bound ? bound->Record() : nullptr;
    if (!record) return false;
    return SaveRecord(*record);
}

bool Database::SaveIfUnsaved(const GameData& data) {
    lf::PrefStore* prefs = RunStore();
    if (!prefs || prefs->UnsavedReason().empty()) return true;
    return Store(*prefs, data);
}

std::optional<GameData> Database::LoadData() { return LoadData(CatalogueSongCount()); }

std::optional<GameData> Database::LoadData(int songCount) {
    lf::PrefStore* store = RunStore();
    if (!store) return std::nullopt;
    lf::PrefStore& prefs = *store;
    if (!prefs.HasKey(kKey)) return std::nullopt;
    const std::string where =
        "The stored player record (\"" + std::string(kKey) + "\" in " + prefs.FilePath().string() + ")";
    GameData data = GameData::NewRecord(songCount);
    lf::Json stored;
    std::vector<std::string> problems;
    std::string error;
    bool read = HoldsText(prefs);
    if (!read) error = "it is a number, not the record's JSON text";
    else read = lf::JsonReader::Parse(prefs.GetString(kKey), stored, error) &&
                lf::FromJsonFieldByField(stored, data, problems, error);
    if (!read) {
        std::string kept = KeepUnreadable(prefs);
        lf::Log::Error(where + " cannot be read: " + error + ". It is kept under \"" + kept +
                       "\" and a new record is started.");
        return std::nullopt;
    }
    for (std::string& mended : data.MendNegatives()) problems.push_back(std::move(mended));
    if (data.ListUnlockSong.empty() && songCount > 0) {
        // No song at all would be playable, not even the tutorial.
        data.ListUnlockSong = GameData::NewRecord(songCount).ListUnlockSong;
        lf::Log::Warning(where + ": /ListUnlockSong is empty; it reads as a new record's (song 0 unlocked).");
    }
    if (!problems.empty()) {
        // Every other field is the player's: only the ones that cannot be read start anew, and
        // the whole stored text is kept, so that nothing is lost.
        std::string kept = KeepUnreadable(prefs);
        for (const std::string& problem : problems) {
            lf::Log::Error(where + ": " + problem + "; this field takes a new record's value.");
        }
        lf::Log::Error(where + ": the text as it was stored is kept under \"" + kept + "\".");
        Store(prefs, data);
    }
    return data;
}
