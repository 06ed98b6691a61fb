// The player's settings: the volume of the music and of the effects (0 to 100 %), all sound
// muted or not, the audio offset (how much later than the game plays a sound the player hears
// it, -250 to +250 ms) and the window over the whole screen or not. Stored as one JSON object
// with these keys, in this order, then any keys this version does not know, as they were stored.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/json_record.h"

class SettingsData {
public:
    static constexpr int32_t kMaxVolume = 100;
    static constexpr int32_t kMaxOffsetMs = 250;

    int32_t MusicVolume = kMaxVolume;
    int32_t EffectsVolume = kMaxVolume;
    bool Mute = false;
    int32_t AudioOffsetMs = 0;
    bool Fullscreen = false;
    lf::Json OtherKeys = lf::Json::object();

    static void Fields(lf::FieldsOf<SettingsData>& f) {
        f("MusicVolume", &SettingsData::MusicVolume);
        f("EffectsVolume", &SettingsData::EffectsVolume);
        f("Mute", &SettingsData::Mute);
        f("AudioOffsetMs", &SettingsData::AudioOffsetMs);
        f("Fullscreen", &SettingsData::Fullscreen);
        f.Rest(&SettingsData::OtherKeys);
    }

    // Reads the stored text: every field that can be read is kept; one that cannot (of the wrong
    // kind, or outside its range) keeps its default, and its problem, with its place, is added
    // to `problems` ("/MusicVolume: expected a whole number from 0 to 100, got 150; it keeps its
    // default, 100"). False, with `error`, when the text is not an object of JSON at all.
    static bool Read(const std::string& text, SettingsData& out, std::vector<std::string>& problems, std::string& error);

    // The same settings apart from the keys this version does not know.
    bool SameAs(const SettingsData& o) const {
        return MusicVolume == o.MusicVolume && EffectsVolume == o.EffectsVolume && Mute == o.Mute &&
               AudioOffsetMs == o.AudioOffsetMs && Fullscreen == o.Fullscreen;
    }

    static int32_t HeldVolume(int32_t v) { return v < 0 ? 0 : v > kMaxVolume ? kMaxVolume : v; }
    static int32_t HeldOffset(int32_t ms) { return ms < -kMaxOffsetMs ? -kMaxOffsetMs : ms > kMaxOffsetMs ? kMaxOffsetMs : ms; }
};
