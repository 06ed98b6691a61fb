// (being built) The StoryModeScreen panel.
#pragma once
#include "game/ui/ui_panel.h"

class StoryModeScreen : public UIPanel {
public:
    UI_PANEL GetID() const override { return UI_PANEL::StoryModeScreen; }
    static void Show();
};
