/*
 * Turns stored JSON text into settings in three steps: parse it, read each field over the
 * defaults, then check the ranges of the numbers. Only a failure of the first two steps returns
 * false; a bad field adds a problem and the read goes on.
 */
#include "game/core/settings_data.h"

#include "engine/io/json_reader.h"

namespace {

// A whole number read but outside [lo, hi]: its default back, and the problem.
void CheckRange(const char* key, int32_t& field, int32_t lo, int32_t hi, int32_t fallback,
                std::vector<std::string>& problems) {
    if (field >= lo && field <= hi) return;
    problems.push_back("/" + std::string(key) + ": expected a whole number from " + std::to_string(lo) + " to " +
                       std::to_string(hi) + ", got " + std::to_string(field) + "; it keeps its default, " +
                       std::to_string(fallback));
    field = fallback;
}

}  // namespace

bool SettingsData::Read(const std::string& text, SettingsData& out, std::vector<std::string>& problems,
                        std::string& error) {
    lf::Json stored;
    if (!lf::JsonReader::Parse(text, stored, error)) return false;
    const SettingsData defaults;
    // Clears what the caller had in `out`, so a key missing from the text gives the default and
    // not an old value.
    out = defaults;
    std::vector<std::string> kinds;
    if (!lf::FromJsonFieldByField(stored, out, kinds, error)) return false;
    for (std::string& problem : kinds) problems.push_back(std::move(problem) + "; it keeps its default");
    // A field of the wrong kind already holds its default, which is in range, so it is not
    // reported twice.
    CheckRange("MusicVolume", out.MusicVolume, 0, kMaxVolume, defaults.MusicVolume, problems);
    CheckRange("EffectsVolume", out.EffectsVolume, 0, kMaxVolume, defaults.EffectsVolume, problems);
    CheckRange("AudioOffsetMs", out.AudioOffsetMs, -kMaxOffsetMs, kMaxOffsetMs, defaults.AudioOffsetMs, problems);
    return true;
}
