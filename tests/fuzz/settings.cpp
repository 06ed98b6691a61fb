// The player's settings: the store's "Settings" text, loaded as the game loads it at start. The
// settings it gives are in range; a text it could not take whole is kept aside exactly and the
// record beside it is untouched; the settings save, and what was saved loads again, without a
// warning, to the same settings.
#include <filesystem>

#include "engine/log/log.h"
#include "engine/prefs/pref_store.h"
#include "game/core/settings_store.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kRecord = R"({"Gold":300,"ListUnlockSong":[true,false]})";

// The first warning or error logged since the log was last cleared, or "".
std::string FirstComplaint() {
    for (const lf::LogLine& line : lf::Log::Lines())
        if (line.level != lf::LogLevel::Info) return line.text;
    return "";
}

bool InRange(const SettingsData& s) {
    return s.MusicVolume == SettingsData::HeldVolume(s.MusicVolume) &&
           s.EffectsVolume == SettingsData::HeldVolume(s.EffectsVolume) &&
           s.AudioOffsetMs == SettingsData::HeldOffset(s.AudioOffsetMs) && s.OtherKeys.is_object();
}

}  // namespace

LANEFALL_FUZZ_TARGET(settings) {
    lf::fuzz::QuietLog();
    const std::string input(lf::fuzz::Text(data, size));
    const fs::path dir = lf::fuzz::Scratch() / "settings";
    fs::remove_all(dir);

    SettingsData first;
    {
        // The text as a store on disk holds it, beside a record.
        lf::PrefStore prefs = lf::PrefStore::Open(dir);
        prefs.SetString("GameData", kRecord);
        prefs.SetString(SettingsStore::kKey, input);
        std::string error;
        lf::fuzz::Expect(prefs.Save(&error), "the store with the settings' text does not save: " + error);
    }
    {
        lf::PrefStore stored = lf::PrefStore::Open(dir);
        // What the game reads: the store writes text that is not UTF-8 with U+FFFD for the bad bytes.
        const std::string held = stored.GetString(SettingsStore::kKey);
        lf::Log::Clear();
        first = SettingsStore::Load(stored);
        const std::string complaint = FirstComplaint();
        lf::fuzz::Expect(InRange(first), "settings out of range: " + lf::ToJsonText(first));
        if (complaint.empty()) {
            lf::fuzz::Expect(stored.GetString(SettingsStore::kKey) == held && !stored.HasKey(SettingsStore::kUnreadableKey),
                             "settings read without a warning, yet the stored text changed");
        } else {
            lf::fuzz::Expect(stored.GetString(SettingsStore::kUnreadableKey) == held,
                             "the text behind a warning is not kept whole under \"Settings.unreadable\": " + complaint);
        }
        lf::fuzz::Expect(stored.GetString("GameData") == kRecord, "the player record changed while the settings loaded");
        lf::fuzz::Expect(SettingsStore::Save(stored, first), "the settings that loaded do not save: " + FirstComplaint());
    }
    lf::PrefStore again = lf::PrefStore::Open(dir);
    lf::Log::Clear();
    const SettingsData second = SettingsStore::Load(again);
    lf::fuzz::Expect(FirstComplaint().empty(), "the saved settings load with a complaint: " + FirstComplaint());
    lf::fuzz::Expect(second.SameAs(first) && second.OtherKeys == first.OtherKeys,
                     "the saved settings load as others: saved " + lf::ToJsonText(first) + ", loaded " + lf::ToJsonText(second));
    return 0;
}
