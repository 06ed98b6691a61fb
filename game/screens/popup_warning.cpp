/*
 * Shows the caller's message for the caller's duration; the base appearance runs first, then the
 * text is set if the label exists.
 */
#include "game/screens/popup_warning.h"

#include "game/ui/gui_manager.h"

void PopupWarning::Show(const std::string& message, float duration) {
    if (PopupWarning* panel = UIPanel::NewPanelAs<PopupWarning>(UI_PANEL::PopupWarning)) panel->OnAppear(message, duration);
}

void PopupWarning::OnAppear(const std::string& message, float duration) {
    UIPanel::OnAppear(duration);  // a new duration replaces a pending close
    if (MessageText) MessageText->SetText(message);
}
