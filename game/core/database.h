// Save and load of the player record, as JSON under "GameData" in the engine's preference
// store. Nothing stored is ever dropped: a stored value that is not a record at all (not
// JSON, not an object) is kept, as it was, under "GameData.unreadable" (then ".2", ".3", ...)
// and the load answers none; a record with fields that cannot be read keeps every other
// field, the bad ones (and negative gold or scores) take a new record's values, and its text is
// kept the same way.
#pragma once
#include <optional>
#include <string>

#include "game/core/game_data.h"

namespace lf {
class Component;
}
class SongsManager;

class Database {
public:
    // The record of this run and its catalogue, given by their owner (the game manager) when it
    // is created; SaveData stores that record, LoadData sizes a new one by that catalogue.
    static void Bind(lf::Component& owner, GameData& record, const SongsManager* catalogue);

    static constexpr const char* kKey = "GameData";
    static constexpr const char* kUnreadableKey = "GameData.unreadable";

    // Stores the run's record (see Bind) and flushes the store to disk at once.
    static bool SaveData();
    // Stores `data` and flushes (SaveData with the record given). A save that fails is logged,
    // and the store tells why until a save succeeds (lf::PrefStore::UnsavedReason).
    static bool SaveRecord(const GameData& data);
    // SaveRecord, when the last save of the store failed (the game quits with its record
    // unsaved); true when there is nothing to save again or the save succeeds.
    static bool SaveIfUnsaved(const GameData& data);
    // The stored record, or none when there is none (or it is not a record at all). Keys
    // missing from the stored record, fields that cannot be read and an empty unlock list get
    // the values of a new record for `songCount` songs; unknown keys are kept for the next
    // save. A record that needed mending is saved, mended, at once (its old text kept aside).
    static std::optional<GameData> LoadData();
    static std::optional<GameData> LoadData(int songCount);
};
