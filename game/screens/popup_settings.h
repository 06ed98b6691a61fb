// The settings popup, from the main menu and the pause menu: the music and effects volumes
// (sliders, and steps of 10 % with their buttons), mute, the audio offset (steps of 5 ms, or the
// calibration's result), fullscreen, and a reset to the defaults. Every change is applied at
// once (a volume while its slider moves); the settings are written when the popup closes
// (its close button, or the back key).
#pragma once
#include <string>

#include "engine/object/ref.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_graphic.h"
#include "game/screens/offset_calibration.h"
#include "game/ui/ui_panel.h"

class PopupSettings : public UIPanel {
public:
    static constexpr int kVolumeStep = 10;
    static constexpr int kOffsetStepMs = 5;

    lf::Ref<lf::Slider> sliderMusic;
    lf::Ref<lf::Slider> sliderEffects;
    lf::Ref<lf::TextGraphic> txtMusic;
    lf::Ref<lf::TextGraphic> txtEffects;
    lf::Ref<lf::TextGraphic> txtMute;
    lf::Ref<lf::TextGraphic> txtOffset;
    lf::Ref<lf::TextGraphic> txtFullscreen;
    lf::Ref<OffsetCalibration> calibration;

    template <class S>
    static void Settings(S& s) {
        UIPanel::Settings(s);
        s("sliderMusic", &PopupSettings::sliderMusic);
        s("sliderEffects", &PopupSettings::sliderEffects);
        s("txtMusic", &PopupSettings::txtMusic);
        s("txtEffects", &PopupSettings::txtEffects);
        s("txtMute", &PopupSettings::txtMute);
        s("txtOffset", &PopupSettings::txtOffset);
        s("txtFullscreen", &PopupSettings::txtFullscreen);
        s("calibration", &PopupSettings::calibration);
    }
    static void Handlers(lf::HandlersOf<PopupSettings>& h) {
        PanelHandlers(h);
        h("OnMusicChanged", &PopupSettings::OnMusicChanged);
        h("OnEffectsChanged", &PopupSettings::OnEffectsChanged);
        h("ButtonMusicDown", &PopupSettings::ButtonMusicDown);
        h("ButtonMusicUp", &PopupSettings::ButtonMusicUp);
        h("ButtonEffectsDown", &PopupSettings::ButtonEffectsDown);
        h("ButtonEffectsUp", &PopupSettings::ButtonEffectsUp);
        h("ButtonMute", &PopupSettings::ButtonMute);
        h("ButtonOffsetDown", &PopupSettings::ButtonOffsetDown);
        h("ButtonOffsetUp", &PopupSettings::ButtonOffsetUp);
        h("ButtonCalibrate", &PopupSettings::ButtonCalibrate);
        h("OnCalibrated", &PopupSettings::OnCalibrated);
        h("ButtonFullscreen", &PopupSettings::ButtonFullscreen);
        h("ButtonReset", &PopupSettings::ButtonReset);
        h("ButtonClose", &PopupSettings::ButtonClose);
    }

    UI_PANEL GetID() const override { return UI_PANEL::PopupSettings; }
    static void Show();
    void OnAppear(float dismissTimer) override;
    void OnDisappear() override;

    void OnMusicChanged();
    void OnEffectsChanged();
    void ButtonMusicDown();
    void ButtonMusicUp();
    void ButtonEffectsDown();
    void ButtonEffectsUp();
    void ButtonMute();
    void ButtonOffsetDown();
    void ButtonOffsetUp();
    void ButtonCalibrate();
    void OnCalibrated();
    void ButtonFullscreen();
    void ButtonReset();
    void ButtonClose();

protected:
    void Update() override;

private:
    // Every widget as the settings are now.
    void Refresh();
    void StepOffset(int ms);

    bool shownFullscreen_ = false;
};
