// The screen that closes a won run (a Free play song, or a whole Story chapter): it records the
// best score, works out the gold reward from the song or chapter, the difficulty and the score,
// lets the player take it plainly or five times over, credits it, and returns to the main menu.
// A try of a song not bought (Context::isTry) records nothing and pays nothing.
#pragma once
#include <cstdint>

#include "engine/object/ref.h"
#include "engine/task/task.h"
#include "engine/ui/button.h"
#include "engine/ui/text_graphic.h"
#include "game/screens/run_end_panel.h"

class WinScreen : public RunEndPanel {
public:
    static constexpr int32_t kAdsMultiplier = 5;
    static constexpr float kCountTime = 1.0f;
    static constexpr float kBackToMenu = 2.0f;

    lf::Ref<lf::TextGraphic> txtGoldTotal;
    lf::Ref<lf::TextGraphic> txtScore;
    lf::Ref<lf::TextGraphic> txtGold;
    lf::Ref<lf::Button> btnAds;
    int64_t gold = 0;
    lf::TaskHandle cor;

    template <class S>
    static void Settings(S& s) {
        RunEndPanel::Settings(s);
        s("txtGoldTotal", &WinScreen::txtGoldTotal);
        s("txtScore", &WinScreen::txtScore);
        s("txtGold", &WinScreen::txtGold);
        s("btnAds", &WinScreen::btnAds);
    }
    static void Handlers(lf::HandlersOf<WinScreen>& h) {
        PanelHandlers(h);
        h("ButtonMainMenu", &WinScreen::ButtonMainMenu);
        h("ButtonAds", &WinScreen::ButtonAds);
    }

    UI_PANEL GetID() const override { return UI_PANEL::WinScreen; }
    static void Show(int32_t score);
    using UIPanel::OnAppear;
    void OnAppear(int32_t score);

    // The base reward of the selected song or chapter at the selected difficulty: 50 + 100k at
    // EASY, 100 + 200k at NORMAL, 150 + 300k at HARD for index k.
    static int32_t CalculateGoldLevel();

    void ButtonMainMenu();
    void ButtonAds();
    void OnCompleteAds(int32_t result);

private:
    // Stops the close task, makes both buttons unusable, credits `gold` with the labels
    // counting, saves, and shows the main screen a little later.
    void TakeReward();

    bool rewardTaken_ = false;
};
