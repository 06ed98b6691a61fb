// The screen shown when the last heart is lost: continue the run where it stopped (full hearts,
// the score kept), replay the song or chapter from its start, or go back to the main menu (its
// button, btnClose, reacts only a few seconds after the screen appears). It writes nothing to
// the player record.
#pragma once
#include <cstdint>

#include "game/screens/run_end_panel.h"

class LoseScreen : public RunEndPanel {
public:
    template <class S>
    static void Settings(S& s) {
        RunEndPanel::Settings(s);
    }
    static void Handlers(lf::HandlersOf<LoseScreen>& h) {
        PanelHandlers(h);
        h("ButtonMainMenu", &LoseScreen::ButtonMainMenu);
        h("ButtonReplay", &LoseScreen::ButtonReplay);
        h("ButtonContinue", &LoseScreen::ButtonContinue);
    }

    UI_PANEL GetID() const override { return UI_PANEL::LoseScreen; }
    static void Show();
    void OnAppear(float dismissTimer) override;

    void ButtonMainMenu();
    void ButtonReplay();
    void ButtonContinue();
    void OnCompleteAds(int32_t result);
};
