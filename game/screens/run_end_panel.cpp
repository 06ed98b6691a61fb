/*
 * Keeps the close button dead for the first seconds of a run-end screen: HoldClose disables it and
 * returns the task that enables it later, so a caller can stop that wait.
 */
#include "game/screens/run_end_panel.h"

#include "game/ui/gui_manager.h"
#include "game/util/yielders.h"

lf::Task RunEndPanel::EnableButtonClose() {
    co_await Yielders::Get(kCloseDelay);
    // The screen may have been hidden during the wait.
    if (Object().ActiveInHierarchy() && btnClose) btnClose->SetInteractable(true);
}

lf::TaskHandle RunEndPanel::HoldClose() {
    if (btnClose) btnClose->SetInteractable(false);
    return StartTask(EnableButtonClose());
}

void RunEndPanel::ClosePausePopup() {
    GUIManager* gui = GUIManager::Instance();
    UIPanel* pause = gui ? gui->GetPanel(UI_PANEL::PopupPause) : nullptr;
    if (!pause || !pause->Object().ActiveSelf()) return;
    gui->DismissPanelByID(UI_PANEL::PopupPause);
}
