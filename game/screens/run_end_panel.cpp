#include "game/screens/run_end_panel.h"

#include "game/core/analytic_manager.h"
#include "game/core/context.h"
#include "game/core/game_manager.h"
#include "game/ui/gui_manager.h"
#include "game/util/yielders.h"

std::string RunEndPanel::RunEventName(const std::string& verb) {
    const Context& context = Context::Current();
    GameManager* gm = GameManager::Instance();
    const SongsManager* songs = gm ? gm->songManager : nullptr;
    if (!songs || context.selectedSong < 0) return {};
    const size_t index = static_cast<size_t>(context.selectedSong);
    std::string name;
    if (context.isFreePlay) {
        if (index >= songs->songAudio.size()) return {};
        name = verb + " Free " + songs->songAudio[index].song;
    } else {
        if (index >= songs->storyData.size()) return {};
        name = verb + " Story " + songs->storyData[index].name;
    }
    return name + " difficult " + std::string(lf::EnumName(context.selectedDiff));
}

void RunEndPanel::LogRunEvent(const std::string& verb) {
    const std::string name = RunEventName(verb);
    if (!name.empty()) AnalyticManager::LogEvent(name);
}

lf::Task RunEndPanel::EnableButtonClose() {
    co_await Yielders::Get(kCloseDelay);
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
