/*
 * Shows the sprite that type selects and schedules its own close; a type outside the list leaves
 * the image's current sprite in place.
 */
#include "game/screens/popup_start.h"

#include "game/ui/gui_manager.h"

void PopupStart::Show(int32_t type) {
    if (PopupStart* panel = UIPanel::NewPanelAs<PopupStart>(UI_PANEL::PopupStart)) panel->OnAppear(type);
}

void PopupStart::OnAppear(int32_t type) {
    UIPanel::OnAppear(0.0f);
    if (img && type >= 0 && static_cast<size_t>(type) < lsSprite.size()) {
        img->sprite = lsSprite[static_cast<size_t>(type)];
        img->SetNativeSize();
    }
    ScheduleClose(0.5f);
}
