#include "game/screens/popup_pause.h"

#include "engine/audio/play_clock.h"
#include "engine/object/world.h"
#include "game/audio/audio_assistant.h"
#include "game/core/context.h"
#include "game/core/event_global_manager.h"
#include "game/gameplay/gameplay_controller.h"
#include "game/gameplay/play_screen.h"
#include "game/screens/main_screen.h"
#include "game/screens/popup_settings.h"
#include "game/ui/gui_manager.h"

void PopupPause::Show() {
    if (PopupPause* panel = UIPanel::NewPanelAs<PopupPause>(UI_PANEL::PopupPause)) panel->OnAppear(0.0f);
}

void PopupPause::ButtonResume() {
    if (!AcceptsInput()) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    // Play goes on where it stood: the stage, the tracks held by the pause, what waits on play time.
    if (lf::PlayClock* play = GetWorld().Get<lf::PlayClock>()) play->Resume();
    Close();
    if (EventGlobalManager* events = EventGlobalManager::Instance()) events->OnActiveTarget.Dispatch(true);
}

void PopupPause::ButtonMainMenu() {
    if (!AcceptsInput()) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    Close();
    if (EventGlobalManager* events = EventGlobalManager::Instance()) events->OnEndPlay.Dispatch(false);
    MainScreen::Show();
}

void PopupPause::ButtonRestart() {
    if (!AcceptsInput()) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    if (AudioAssistant* audio = AudioAssistant::instance()) audio->StopGame();
    EventGlobalManager* events = EventGlobalManager::Instance();
    if (events) events->OnEndPlay.Dispatch(false);
    // A fresh attempt, as the lose screen's replay: score and progress back to 0, five hearts.
    PlayScreen::Show(true);
    if (events) events->OnStartPlay.Dispatch();
    Close();
}

void PopupPause::ButtonSettings() {
    if (!AcceptsInput()) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    PopupSettings::Show();
}
