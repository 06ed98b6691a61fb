// (being built) The FreePlayScreen panel.
#pragma once
#include "game/ui/ui_panel.h"

class FreePlayScreen : public UIPanel {
public:
    UI_PANEL GetID() const override { return UI_PANEL::FreePlayScreen; }
    static void Show();
};
