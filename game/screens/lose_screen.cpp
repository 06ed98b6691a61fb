/*
 * Plays the game-over sound and logs the loss when the screen appears, then hands over to
 * whichever screen the player picks. Each button handler first checks AcceptsInput, so presses
 * that come while the panel is not ready do nothing. Replay and continue both reopen the play
 * screen and then dispatch an event.
 */
#include "game/screens/lose_screen.h"

#include "game/audio/audio_assistant.h"
#include "game/services/analytic_manager.h"
#include "game/core/event_global_manager.h"
#include "game/gameplay/play_screen.h"
#include "game/screens/main_screen.h"
#include "game/ui/gui_manager.h"

void LoseScreen::Show() {
    if (LoseScreen* panel = UIPanel::NewPanelAs<LoseScreen>(UI_PANEL::LoseScreen)) panel->OnAppear(0.0f);
}

void LoseScreen::OnAppear(float dismissTimer) {
    UIPanel::OnAppear(dismissTimer);
    ClosePausePopup();
    AudioAssistant::Shot(TYPE_SOUND::GAME_OVER);
    HoldClose();
    AnalyticManager::LogRunEvent("Lose");
}

void LoseScreen::ButtonMainMenu() {
    if (!AcceptsInput()) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    MainScreen::Show();
}

void LoseScreen::ButtonReplay() {
    if (!AcceptsInput()) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    PlayScreen::Show(true);
    if (AudioAssistant* audio = AudioAssistant::instance()) audio->StopGame();
    if (EventGlobalManager* events = EventGlobalManager::Instance()) events->OnStartPlay.Dispatch();
}

void LoseScreen::ButtonContinue() {
    if (!AcceptsInput()) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    // The argument is ignored by OnCompleteAds, so this leads straight to the continued run.
    OnCompleteAds(0);
}

void LoseScreen::OnCompleteAds(int32_t) {
    PlayScreen::Show(false);
    if (EventGlobalManager* events = EventGlobalManager::Instance()) events->OnContinue.Dispatch();
}
