#include "game/core/settings_store.h"

#include "engine/log/log.h"
#include "engine/prefs/pref_store.h"

namespace {

// Whether the key holds text (a getter of another kind answers its fallback, so two fallbacks
// tell the kinds apart).
bool HoldsText(const lf::PrefStore& prefs, const char* key) {
    return prefs.GetString(key, "a") != "a" || prefs.GetString(key, "b") != "b";
}

// Keeps the stored value, as the kind of value it is, under a key of its own, never over an
// earlier one.
std::string KeepAside(lf::PrefStore& prefs) {
    std::string key = SettingsStore::kUnreadableKey;
    for (int n = 2; prefs.HasKey(key); ++n) key = std::string(SettingsStore::kUnreadableKey) + "." + std::to_string(n);
    const char* from = SettingsStore::kKey;
    if (HoldsText(prefs, from)) prefs.SetString(key, prefs.GetString(from));
    else if (prefs.GetInt(from, 0) == prefs.GetInt(from, 1)) prefs.SetInt(key, prefs.GetInt(from));
    else prefs.SetFloat(key, prefs.GetFloat(from));
    return key;
}

}  // namespace

SettingsData SettingsStore::Load(lf::PrefStore& prefs) {
    if (!prefs.HasKey(kKey)) return {};
    const std::string where = "The stored settings (\"" + std::string(kKey) + "\" in " + prefs.FilePath().string() + ")";
    SettingsData data;
    std::vector<std::string> problems;
    std::string error;
    bool read = HoldsText(prefs, kKey);
    if (!read) error = "it is a number, not the settings' JSON text";
    else read = SettingsData::Read(prefs.GetString(kKey), data, problems, error);
    if (!read) {
        const std::string kept = KeepAside(prefs);
        lf::Log::Warning(where + " cannot be read: " + error + ". It is kept under \"" + kept +
                         "\" and every setting takes its default.");
        Save(prefs, SettingsData{});
        return {};
    }
    if (!problems.empty()) {
        const std::string kept = KeepAside(prefs);
        for (const std::string& problem : problems) lf::Log::Warning(where + ": " + problem + " (the text as stored is kept under \"" + kept + "\").");
        Save(prefs, data);
    }
    return data;
}

bool SettingsStore::Save(lf::PrefStore& prefs, const SettingsData& data) {
    prefs.SetString(kKey, lf::ToJsonText(data));
    std::string error;
    if (!prefs.Save(&error)) {
        lf::Log::Error("The settings could not be saved: " + error);
        return false;
    }
    return true;
}
