/*
 * Holds the run's settings and passes them on to the audio system, the play clock and the window.
 * Awake loads and applies them; after that each setter changes data_ first and then applies it,
 * except SetFullscreen, which asks the window first and records the outcome. Setters do not write
 * to the store; Save does that.
 */
#include "game/core/settings_manager.h"

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/play_clock.h"
#include "engine/backend/backend.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/prefs/pref_store.h"
#include "game/core/settings_store.h"

void SettingsManager::Awake() {
    Singleton<SettingsManager>::Awake();
    // Without a preference store data_ keeps its built-in defaults, which are applied below all
    // the same.
    if (lf::PrefStore* prefs = GetWorld().Get<lf::PrefStore>()) data_ = SettingsStore::Load(*prefs);
    ApplyVolumes();
    ApplyOffset();
    lf::Backend* backend = GetWorld().Get<lf::Backend>();
    if (backend && backend->Fullscreen() != data_.Fullscreen) SetFullscreen(data_.Fullscreen);
}

void SettingsManager::Update() {
    lf::Input* input = GetWorld().Get<lf::Input>();
    if (!input || !input->FullscreenPressed()) return;
    // Saves only when the window changed. The whole of data_ is written, so volume changes not yet
    // saved go with it.
    if (SetFullscreen(!data_.Fullscreen)) Save();
}

void SettingsManager::ApplyVolumes() {
    lf::AudioSystem* audio = GetWorld().Get<lf::AudioSystem>();
    if (!audio) return;
    // Mute sends 0 but leaves the stored percent alone, so unmuting brings the old volume back; 70
    // becomes 0.7.
    const float music = data_.Mute ? 0.0f : static_cast<float>(data_.MusicVolume) / SettingsData::kMaxVolume;
    const float effects = data_.Mute ? 0.0f : static_cast<float>(data_.EffectsVolume) / SettingsData::kMaxVolume;
    audio->SetGroupVolume(lf::MixGroup::Music, music);
    audio->SetGroupVolume(lf::MixGroup::Effects, effects);
}

void SettingsManager::ApplyOffset() {
    // The clock takes seconds: 120 ms becomes 0.12. Dividing by a double keeps the fraction.
    if (lf::PlayClock* play = GetWorld().Get<lf::PlayClock>()) play->SetAudioOffset(data_.AudioOffsetMs / 1000.0);
}

void SettingsManager::SetMusicVolume(int32_t percent) {
    data_.MusicVolume = SettingsData::HeldVolume(percent);
    ApplyVolumes();
}

void SettingsManager::SetEffectsVolume(int32_t percent) {
    data_.EffectsVolume = SettingsData::HeldVolume(percent);
    ApplyVolumes();
}

void SettingsManager::SetMute(bool mute) {
    data_.Mute = mute;
    ApplyVolumes();
}

void SettingsManager::SetAudioOffsetMs(int32_t ms) {
    data_.AudioOffsetMs = SettingsData::HeldOffset(ms);
    ApplyOffset();
}

bool SettingsManager::SetFullscreen(bool on) {
    lf::Backend* backend = GetWorld().Get<lf::Backend>();
    std::string error = "there is no window";
    // With no backend the call is skipped and `error` keeps its first text for the warning.
    if (!backend || !backend->SetFullscreen(on, error)) {
        lf::Log::Warning(std::string(on ? "The window stays in its own size: " : "The window stays fullscreen: ") + error);
        // Follows the window's real state, not the one asked for, so a later toggle starts from
        // what is on screen.
        data_.Fullscreen = backend && backend->Fullscreen();
        return false;
    }
    data_.Fullscreen = on;
    return true;
}

void SettingsManager::ResetToDefaults() {
    SettingsData defaults;
    defaults.OtherKeys = data_.OtherKeys;
    // Remembered before data_ is overwritten, so the window is touched only if its mode has to
    // change. If it refuses, SetFullscreen puts the real state back into data_.
    const bool fullscreen = data_.Fullscreen;
    data_ = defaults;
    ApplyVolumes();
    ApplyOffset();
    if (fullscreen != defaults.Fullscreen) SetFullscreen(defaults.Fullscreen);
}

bool SettingsManager::Save() {
    lf::PrefStore* prefs = GetWorld().Get<lf::PrefStore>();
    if (!prefs) {
        lf::Log::Error("The settings could not be saved: the run has no preference store");
        return false;
    }
    return SettingsStore::Save(*prefs, data_);
}
