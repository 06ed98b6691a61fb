/*
 * Opens the main menu and leads from it to free play, story mode or the settings. Show makes the
 * panel and calls OnAppear, which runs Init after the base class, so the gold, music and cursor
 * are set again on each appearance. The click handlers do nothing until AcceptsInput is true.
 */
#include "game/screens/main_screen.h"

#include <string>

#include "engine/backend/backend.h"
#include "game/audio/audio_assistant.h"
#include "game/core/game_manager.h"
#include "game/screens/free_play_screen.h"
#include "game/screens/popup_settings.h"
#include "game/screens/story_mode_screen.h"
#include "game/ui/gui_manager.h"

void MainScreen::Show() {
    if (MainScreen* panel = UIPanel::NewPanelAs<MainScreen>(UI_PANEL::MainScreen)) panel->OnAppear(0.0f);
}

void MainScreen::OnAppear(float dismissTimer) {
    UIPanel::OnAppear(dismissTimer);
    Init();
}

void MainScreen::Init() {
    GameManager* gm = GameManager::Instance();
    // The gold is read once here, so a later change shows at the next Init; without a game manager
    // it reads 0.
    if (txtGold) txtGold->SetText(std::to_string(gm ? gm->Data.Gold : 0));
    if (AudioAssistant* audio = AudioAssistant::instance()) audio->PlayBackgroundMusic();
    // The menus are pointed at; the pointer hides again during play.
    if (lf::Backend* backend = GetWorld().Get<lf::Backend>()) backend->SetCursorVisible(true);
}

void MainScreen::OnClickFreePlay() {
    if (!AcceptsInput()) return;
    AudioAssistant::Shot(TYPE_SOUND::CONFIRM);
    FreePlayScreen::Show();
}

void MainScreen::OnClickStory() {
    if (!AcceptsInput()) return;
    AudioAssistant::Shot(TYPE_SOUND::CONFIRM);
    StoryModeScreen::Show();
}

void MainScreen::OnClickSettings() {
    if (!AcceptsInput()) return;
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    PopupSettings::Show();
}
