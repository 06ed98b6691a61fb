// The screen that closes a won run (a Free play song, or a whole Story chapter): it records the
// best score, works out the gold reward from the song or chapter, the difficulty and the score,
// lets the player take it plainly or five times over, credits it, and returns to the main menu.
// It also shows how the run went: its perfect, good and missed notes, its longest streak, its
// accuracy and grade, and "NEW BEST" when its score beat the stored best; the best accuracy and
// grade go to the results kept beside the record. A try of a song not bought (Context::isTry)
// records nothing and pays nothing; a song of the player's own keeps its best score and results
// by its folder, apart from the record, and pays nothing either.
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
    lf::Ref<lf::TextGraphic> txtPerfect;
    lf::Ref<lf::TextGraphic> txtGood;
    lf::Ref<lf::TextGraphic> txtMissed;
    lf::Ref<lf::TextGraphic> txtStreak;
    lf::Ref<lf::TextGraphic> txtAccuracy;
    lf::Ref<lf::TextGraphic> txtGrade;
    lf::Ref<lf::GameObject> objNewBest;  // shown when the score beat the stored best
    int64_t gold = 0;
    lf::TaskHandle cor;

    template <class S>
    static void Settings(S& s) {
        RunEndPanel::Settings(s);
        s("txtGoldTotal", &WinScreen::txtGoldTotal);
        s("txtScore", &WinScreen::txtScore);
        s("txtGold", &WinScreen::txtGold);
        s("btnAds", &WinScreen::btnAds);
        s("txtPerfect", &WinScreen::txtPerfect);
        s("txtGood", &WinScreen::txtGood);
        s("txtMissed", &WinScreen::txtMissed);
        s("txtStreak", &WinScreen::txtStreak);
        s("txtAccuracy", &WinScreen::txtAccuracy);
        s("txtGrade", &WinScreen::txtGrade);
        s("objNewBest", &WinScreen::objNewBest);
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
    // What the play screen counted of the run: its catches, the notes it had, its longest streak.
    struct RunCounts {
        int32_t perfect = 0;
        int32_t good = 0;
        int32_t notes = 0;
        int32_t longestStreak = 0;
        // Every note of the run not caught: its misses and the notes a loss took off the stage.
        int32_t Missed() const;
    };
    static RunCounts CountsOfRun();
    // The run's counts, accuracy and grade into their labels.
    void ShowResults(const RunCounts& run);
    // Keeps the run's best score and results where they belong; true when the score beat the
    // stored best.
    bool RecordRun(int32_t score, const RunCounts& run);

    // Stops the close task, makes both buttons unusable, credits `gold` with the labels
    // counting, saves, and shows the main screen a little later.
    void TakeReward();

    bool rewardTaken_ = false;
};
