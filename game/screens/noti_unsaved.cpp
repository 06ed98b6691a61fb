/*
 * Makes the notice, changes its text while it stands, and dismisses it by panel ID, so callers
 * need not keep the pointer.
 */
#include "game/screens/noti_unsaved.h"

#include "game/ui/gui_manager.h"

std::string NotiUnsaved::Message(std::string_view reason) { return "Progress not saved: " + std::string(reason); }

NotiUnsaved* NotiUnsaved::ShowNotice(std::string_view reason) {
    NotiUnsaved* panel = UIPanel::NewPanelAs<NotiUnsaved>(UI_PANEL::NotiUnsaved);
    if (!panel) return nullptr;
    panel->UIPanel::OnAppear(0.0f);  // stays until hidden
    panel->SetReason(reason);
    return panel;
}

void NotiUnsaved::SetReason(std::string_view reason) {
    if (MessageText) MessageText->SetText(Message(reason));
}

void NotiUnsaved::HideNotice() {
    GUIManager* gui = GUIManager::Instance();
    UIPanel* panel = gui ? gui->GetPanel(UI_PANEL::NotiUnsaved) : nullptr;
    // An inactive panel is left alone, so hiding when no notice is up does nothing.
    if (panel && panel->Object().ActiveSelf() && gui) gui->DismissPanelByID(UI_PANEL::NotiUnsaved);
}
