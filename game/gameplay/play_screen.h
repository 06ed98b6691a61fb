// The screen over the stage while a song plays: the run's score, hearts and progress, the
// judgement popup of every catch and miss, the score effect and a short haptic pulse, the three
// singing figures (player, opponent, and the second opponent of chapters that change singer),
// the pause button, and the loss on the last heart.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/object/ref.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text_graphic.h"
#include "game/gameplay/object_perfect.h"
#include "game/ui/ui_panel.h"

class PlayScreen : public UIPanel {
public:
    lf::Ref<lf::SkeletonGraphic> skeEnemyTut;
    lf::Ref<lf::SkeletonGraphic> skeEnemy;
    lf::Ref<lf::SkeletonGraphic> skeEnemy2;
    lf::Ref<lf::SkeletonGraphic> skePlayer;
    lf::Ref<lf::TextGraphic> txtScore;
    lf::Ref<lf::Image> imgProgess;
    std::vector<lf::Ref<lf::GameObject>> lsHeart;
    lf::Ref<lf::SkeletonGraphic> skeEffectScore;
    lf::Ref<ObjectPerfect> objStateTemplate;
    lf::Ref<ObjectPerfect> objStateClone;
    int32_t score = 0;
    int32_t scoreOld = 0;
    int32_t move = 0;
    int32_t heart = 5;
    int32_t maxMove = 1;
    bool isLose = false;
    bool isUseEnemy2 = false;
    // The run's judgements so far: catches at or above the catcher, catches below it, misses.
    int32_t perfect = 0;
    int32_t good = 0;
    int32_t miss = 0;

    template <class S>
    static void Settings(S& s) {
        UIPanel::Settings(s);
        s("skeEnemyTut", &PlayScreen::skeEnemyTut);
        s("skeEnemy", &PlayScreen::skeEnemy);
        s("skeEnemy2", &PlayScreen::skeEnemy2);
        s("skePlayer", &PlayScreen::skePlayer);
        s("txtScore", &PlayScreen::txtScore);
        s("imgProgess", &PlayScreen::imgProgess);
        s("lsHeart", &PlayScreen::lsHeart);
        s("skeEffectScore", &PlayScreen::skeEffectScore);
        s("objStateTemplate", &PlayScreen::objStateTemplate);
    }
    static void Handlers(lf::HandlersOf<PlayScreen>& h) {
        PanelHandlers(h);
        h("ButtonPause", &PlayScreen::ButtonPause);
        h("OnWin", &PlayScreen::OnWin);
        h("ChangeEnemy", &PlayScreen::ChangeEnemy);
    }

    // The play screen of the run, as last shown (null before, or once it is gone).
    static PlayScreen* Instance();
    // Shows the screen and sets it up for a run (isReload: from nothing) or a continue.
    static void Show(bool isReload);

    UI_PANEL GetID() const override { return UI_PANEL::PlayScreen; }
    using UIPanel::OnAppear;
    void OnAppear(bool isReload);
    void Init(bool isReload);

    void OnAddScore(int32_t sc);
    void OnAddMove(int32_t anim);
    void OnMiss();
    void OnEnemyHit(int32_t anim);
    void ButtonPause();
    void SetMaxScore(int32_t max) { maxMove = max; }
    void ChangeEnemy() { isUseEnemy2 = true; }
    void OnWin();

    // The vowel a figure sings for a note of that lane.
    static std::string_view VowelOf(int32_t lane);

protected:
    // The system pointer hides while play runs with no popup over it, and shows otherwise.
    void LateUpdate() override;
    void OnDisable() override;

private:
    // Plays `name` once on the figure, then its idle, looping.
    static void PlayOnce(lf::SkeletonGraphic* figure, std::string_view name);
    static void SetFigure(lf::SkeletonGraphic* figure, int32_t character);
    static void ShowFigure(lf::SkeletonGraphic* figure, bool shown);
    void ShowPointer(bool visible);

    int pointerShown_ = -1;  // what was last asked of the back-end (-1: nothing yet)
};
