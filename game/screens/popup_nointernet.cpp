/*
 * Show passes a zero dismiss timer, so OnAppear sets the three-second close itself through
 * ScheduleClose.
 */
#include "game/screens/popup_nointernet.h"

#include "game/ui/gui_manager.h"

void PopupNointernet::Show() {
    if (PopupNointernet* panel = UIPanel::NewPanelAs<PopupNointernet>(UI_PANEL::PopupNoInternet)) panel->OnAppear(0.0f);
}

void PopupNointernet::OnAppear(float dismissTimer) {
    UIPanel::OnAppear(dismissTimer);
    ScheduleClose(3.0f);
}
