/*
 * Passes the player's changes to SettingsManager and shows what the manager then holds. Labels are
 * written from its data, not from the input, so they show the value as stored. The volume buttons
 * move the sliders, whose change handlers do the storing; the other settings buttons call the
 * manager directly and then Refresh. Saving is left to OnDisappear.
 */
#include "game/screens/popup_settings.h"

#include "game/audio/audio_assistant.h"
#include "game/core/settings_manager.h"
#include "game/ui/gui_manager.h"

namespace {

std::string Percent(int32_t v) { return std::to_string(v) + " %"; }
// 5 gives "+5 ms", 0 gives "0 ms" and -5 gives "-5 ms".
std::string Offset(int32_t ms) { return (ms > 0 ? "+" : "") + std::to_string(ms) + " ms"; }
std::string OnOff(const char* what, bool on) { return std::string(what) + (on ? ": on" : ": off"); }

}  // namespace

void PopupSettings::Show() {
    if (PopupSettings* panel = UIPanel::NewPanelAs<PopupSettings>(UI_PANEL::PopupSettings)) panel->OnAppear(0.0f);
}

void PopupSettings::OnAppear(float dismissTimer) {
    UIPanel::OnAppear(dismissTimer);
    Refresh();
}

void PopupSettings::OnDisappear() {
    // A run still going ends here without a result, so the save below writes the offset as it
    // stood before the run.
    if (calibration) calibration->Stop();
    if (SettingsManager* settings = SettingsManager::Instance()) settings->Save();
    UIPanel::OnDisappear();
}

void PopupSettings::Refresh() {
    SettingsManager* settings = SettingsManager::Instance();
    if (!settings) return;
    const SettingsData& d = settings->Data();
    // Set without notifying because the value comes from the settings. The change handlers call
    // Refresh while input is refused, so a notifying set here could send the two round in a loop.
    if (sliderMusic) sliderMusic->SetValueWithoutNotify(static_cast<float>(d.MusicVolume));
    if (sliderEffects) sliderEffects->SetValueWithoutNotify(static_cast<float>(d.EffectsVolume));
    if (txtMusic) txtMusic->SetText(Percent(d.MusicVolume));
    if (txtEffects) txtEffects->SetText(Percent(d.EffectsVolume));
    if (txtMute) txtMute->SetText(OnOff("Mute", d.Mute));
    if (txtOffset) txtOffset->SetText(Offset(d.AudioOffsetMs));
    if (txtFullscreen) txtFullscreen->SetText(OnOff("Fullscreen", d.Fullscreen));
    // Remembers what the label shows, for Update to compare with the setting.
    shownFullscreen_ = d.Fullscreen;
}

void PopupSettings::Update() {
    // The fullscreen key works with the popup open too.
    SettingsManager* settings = SettingsManager::Instance();
    // Compared each frame, but the widgets are rewritten only when the setting has moved away from
    // what is shown.
    if (settings && settings->Data().Fullscreen != shownFullscreen_) Refresh();
}

// A slider moved while the popup takes no input (coming or going) goes back to the setting.
void PopupSettings::OnMusicChanged() {
    SettingsManager* settings = SettingsManager::Instance();
    if (!settings || !sliderMusic) return;
    if (!AcceptsInput()) return Refresh();
    // The cast drops the fraction: a slider at 47.9 stores 47.
    settings->SetMusicVolume(static_cast<int32_t>(sliderMusic->Value()));
    if (txtMusic) txtMusic->SetText(Percent(settings->Data().MusicVolume));
}

void PopupSettings::OnEffectsChanged() {
    SettingsManager* settings = SettingsManager::Instance();
    if (!settings || !sliderEffects) return;
    if (!AcceptsInput()) return Refresh();
    settings->SetEffectsVolume(static_cast<int32_t>(sliderEffects->Value()));
    if (txtEffects) txtEffects->SetText(Percent(settings->Data().EffectsVolume));
}

// The buttons move the sliders, which apply the value as a drag does.
void PopupSettings::ButtonMusicDown() {
    if (!AcceptsInput() || !sliderMusic) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    // From 40 this asks the slider for 30; the setting and the label follow in OnMusicChanged.
    sliderMusic->SetValue(sliderMusic->Value() - kVolumeStep);
}

void PopupSettings::ButtonMusicUp() {
    if (!AcceptsInput() || !sliderMusic) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    sliderMusic->SetValue(sliderMusic->Value() + kVolumeStep);
}

void PopupSettings::ButtonEffectsDown() {
    if (!AcceptsInput() || !sliderEffects) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    sliderEffects->SetValue(sliderEffects->Value() - kVolumeStep);
}

void PopupSettings::ButtonEffectsUp() {
    if (!AcceptsInput() || !sliderEffects) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    sliderEffects->SetValue(sliderEffects->Value() + kVolumeStep);
}

void PopupSettings::ButtonMute() {
    SettingsManager* settings = SettingsManager::Instance();
    if (!AcceptsInput() || !settings) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    settings->SetMute(!settings->Data().Mute);
    Refresh();
}

void PopupSettings::StepOffset(int ms) {
    SettingsManager* settings = SettingsManager::Instance();
    if (!AcceptsInput() || !settings) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    // With 20 ms stored, the down button asks for 15 ms; Refresh then shows the offset the manager
    // holds.
    settings->SetAudioOffsetMs(settings->Data().AudioOffsetMs + ms);
    Refresh();
}

void PopupSettings::ButtonOffsetDown() { StepOffset(-kOffsetStepMs); }
void PopupSettings::ButtonOffsetUp() { StepOffset(kOffsetStepMs); }

void PopupSettings::ButtonCalibrate() {
    if (!AcceptsInput() || !calibration) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    // Pressed during a run, this starts again from the first tap.
    calibration->Begin();
}

void PopupSettings::OnCalibrated() {
    SettingsManager* settings = SettingsManager::Instance();
    // Does not check AcceptsInput, since a calibration's end brings it here rather than a press;
    // without a finished run the stored offset stays.
    if (!settings || !calibration || !calibration->HasResult()) return;
    settings->SetAudioOffsetMs(calibration->ResultMs());
    Refresh();
}

void PopupSettings::ButtonFullscreen() {
    SettingsManager* settings = SettingsManager::Instance();
    if (!AcceptsInput() || !settings) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    settings->SetFullscreen(!settings->Data().Fullscreen);
    // Also updates shownFullscreen_, so Update does not repaint for the same change.
    Refresh();
}

void PopupSettings::ButtonReset() {
    SettingsManager* settings = SettingsManager::Instance();
    if (!AcceptsInput() || !settings) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    // Stopped before the defaults are set, so a run cannot finish later and put its median over
    // the default offset.
    if (calibration) calibration->Stop();
    settings->ResetToDefaults();
    Refresh();
}

void PopupSettings::ButtonClose() {
    if (!AcceptsInput()) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    // The settings are not saved here; OnDisappear does it, so the back key stores them too.
    Close();
}
