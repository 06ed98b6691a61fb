// The pause menu of a run: resume (at once, no count-down), restart the song or chapter (a
// fresh attempt: score and progress from 0, five hearts), open the settings, or leave for the
// main screen.
#pragma once
#include "game/ui/ui_panel.h"

class PopupPause : public UIPanel {
public:
    static void Handlers(lf::HandlersOf<PopupPause>& h) {
        PanelHandlers(h);
        h("ButtonResume", &PopupPause::ButtonResume);
        h("ButtonMainMenu", &PopupPause::ButtonMainMenu);
        h("ButtonRestart", &PopupPause::ButtonRestart);
        h("ButtonSettings", &PopupPause::ButtonSettings);
    }

    UI_PANEL GetID() const override { return UI_PANEL::PopupPause; }
    static void Show();
    void OnAppear(float dismissTimer) override { UIPanel::OnAppear(dismissTimer); }

    void ButtonResume();
    void ButtonMainMenu();
    void ButtonRestart();
    // The settings popup over this one; play stays paused under both.
    void ButtonSettings();
};
