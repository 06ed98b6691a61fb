// Save and load of the player's settings, as JSON text under "Settings" in the engine's
// preference store, beside the player record (which they never touch). Nothing stored is
// dropped: a stored value that is not settings at all is kept as it was under
// "Settings.unreadable" (then ".2", ...) and the defaults are taken; a field that cannot be read
// takes its default with one warning naming it, the others are kept, the stored text is kept
// aside the same way and the mended settings are saved at once.
#pragma once
#include "game/core/settings_data.h"

namespace lf {
class PrefStore;
}

class SettingsStore {
public:
    static constexpr const char* kKey = "Settings";
    static constexpr const char* kUnreadableKey = "Settings.unreadable";

    // The stored settings, or the defaults when none are stored (see above for a bad value).
    static SettingsData Load(lf::PrefStore& prefs);
    // Stores `data` and flushes the store to disk; false (logged) when the save failed.
    static bool Save(lf::PrefStore& prefs, const SettingsData& data);
};
