#include "game/screens/free_play_screen.h"

#include "game/ui/gui_manager.h"

void FreePlayScreen::Show() {
    if (FreePlayScreen* panel = UIPanel::NewPanelAs<FreePlayScreen>(UI_PANEL::FreePlayScreen)) panel->OnAppear(0.0f);
}
