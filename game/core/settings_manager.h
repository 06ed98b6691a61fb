// The player's settings for the whole run: read from the store at start-up and applied at once
// (each group's volume, the audio offset of the song clock, the window's fullscreen), changed by
// the settings popup (applied as they change, written when the popup closes) and by the
// fullscreen key (F11, anywhere: toggled and written at once).
#pragma once
#include <cstdint>

#include "game/core/settings_data.h"
#include "game/core/singleton.h"

class SettingsManager : public Singleton<SettingsManager> {
public:
    const SettingsData& Data() const { return data_; }

    // Each applied at once (held to its range), not yet written.
    void SetMusicVolume(int32_t percent);
    void SetEffectsVolume(int32_t percent);
    void SetMute(bool mute);
    void SetAudioOffsetMs(int32_t ms);
    // False, with one warning, when the window refused; the setting then stays as the window is.
    bool SetFullscreen(bool on);
    // Every setting back to its default (keys this version does not know are kept), applied.
    void ResetToDefaults();
    // Writes the settings under their key and flushes the store; false when it failed (logged).
    bool Save();

protected:
    void Awake() override;
    void Update() override;

private:
    void ApplyVolumes();
    void ApplyOffset();

    SettingsData data_;
};
