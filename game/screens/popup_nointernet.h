// A fixed notice that the game cannot reach the network; closes itself after 3 seconds.
#pragma once
#include "game/ui/ui_panel.h"

class PopupNointernet : public UIPanel {
public:
    UI_PANEL GetID() const override { return UI_PANEL::PopupNoInternet; }
    static void Show();
    void OnAppear(float dismissTimer) override;
};
