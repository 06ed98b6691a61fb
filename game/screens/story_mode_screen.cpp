#include "game/screens/story_mode_screen.h"

#include "game/ui/gui_manager.h"

void StoryModeScreen::Show() {
    if (StoryModeScreen* panel = UIPanel::NewPanelAs<StoryModeScreen>(UI_PANEL::StoryModeScreen)) panel->OnAppear(0.0f);
}
