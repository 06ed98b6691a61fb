// The menu on which the game opens and to which every main-menu and back action returns: the
// player's gold, the menu music, the two modes and the settings.
#pragma once
#include "engine/object/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text_graphic.h"
#include "game/ui/ui_panel.h"

class MainScreen : public UIPanel {
public:
    lf::Ref<lf::TextGraphic> txtGold;
    lf::Ref<lf::Button> btnFreePlay;
    lf::Ref<lf::Button> btnStoryMode;

    template <class S>
    static void Settings(S& s) {
        UIPanel::Settings(s);
        s("txtGold", &MainScreen::txtGold);
        s("btnFreePlay", &MainScreen::btnFreePlay);
        s("btnStoryMode", &MainScreen::btnStoryMode);
    }
    static void Handlers(lf::HandlersOf<MainScreen>& h) {
        PanelHandlers(h);
        h("OnClickFreePlay", &MainScreen::OnClickFreePlay);
        h("OnClickStory", &MainScreen::OnClickStory);
        h("OnClickSettings", &MainScreen::OnClickSettings);
    }

    UI_PANEL GetID() const override { return UI_PANEL::MainScreen; }
    static void Show();
    void OnAppear(float dismissTimer) override;
    void Init();

    void OnClickFreePlay();
    void OnClickStory();
    void OnClickSettings();
};
