// Runs a song on the stage: the count-down, the chart clock, the release of the chart's notes
// at the top of the four lanes (one per frame), the catcher that follows the finger along the
// target line, the hit and hold effects, the hint while no finger is down, the chaining of a
// Story chapter's songs and the win five seconds after the last note's release.
//
// The stage clock: while the tracks play, each frame's advance is nudged toward the heard
// position of the instrumental plus the fall time, so that the notes (which fall by that
// advance) land on the beat the player hears even when the sound card's clock drifts or a
// frame stalls.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/task/task.h"
#include "game/core/songs_manager.h"
#include "game/gameplay/object_move.h"
#include "game/gameplay/stage_clock.h"
#include "game/gameplay/text_tut.h"

class GameplayController : public StageClock {
public:
    static constexpr float kWinDelay = 5.0f;
    static constexpr float kContinueDelay = 1.0f;

    lf::Ref<ObjectMove> noteTemplate;
    lf::Ref<lf::GameObject> objTarget;
    lf::Ref<lf::SkeletonAnimation> skeEffectScore;
    lf::Ref<TextTut> objTut;
    std::vector<lf::Ref<lf::GameObject>> objEffectScore;

    // enable, time and timeDelay: the stage clock's.
    int32_t index = 0;
    int32_t index2 = 0;
    int32_t indexSong = 0;
    std::array<lf::Vec2, 4> posStart{{{-1.125f, ObjectMove::kReleaseY},
                                      {-0.375f, ObjectMove::kReleaseY},
                                      {0.375f, ObjectMove::kReleaseY},
                                      {1.125f, ObjectMove::kReleaseY}}};
    Song song;
    std::vector<lf::Ref<ObjectMove>> lsObjectMove;
    lf::TaskHandle corStart;
    bool isMouseDown = false;

    template <class S>
    static void Settings(S& s) {
        s("noteTemplate", &GameplayController::noteTemplate);
        s("objTarget", &GameplayController::objTarget);
        s("skeEffectScore", &GameplayController::skeEffectScore);
        s("objTut", &GameplayController::objTut);
        s("objEffectScore", &GameplayController::objEffectScore);
    }

    // The live controller of the run, or null.
    static GameplayController* Current();

    void OnPlay();
    void OnEnd(bool isPause);
    void OnActiveTarget(bool isActive);
    void ActiveEffectScore();
    void OnContinue();
    void OnStartEffectBonus(int32_t x);
    void OnEnEffectBonus();

    void NextSong();
    bool CanNextSong() const;
    void Continue();
    void OnWinGame();
    void MouseDown();
    void MouseMove();
    void MouseUp();

    // Notes taken from the pool and still out.
    int32_t NotesInFlight() const;
    // The pause popup opened / its resume: play holds (a count-down or a continue that ends in
    // between leaves the run paused) and goes on, with its tracks.
    void Pause();
    void Resume();
    bool IsPaused() const { return paused_; }
    // A win (the tail) or a continue is waiting; both count only while the run is not paused.
    bool IsWinPending() const { return winPending_; }
    bool IsContinuePending() const { return continuePending_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    lf::Task OnStart();
    void ReleaseNote(const Notes& section, const SectionNotes& note);
    void ReturnNotes();
    void StartTracks();
    // Fills the note and catch-spark pools for the run's songs before it starts: no object is
    // made during play.
    void FillPools(const std::vector<std::string>& names);
    // Ends what a run left waiting (the win of its tail, a continue); a new run or leaving one.
    void CancelPendingOfRun();
    const Song* LookUp(const std::string& name) const;
    // The chapter the play context names, in Story mode; null otherwise.
    const StoryData* Chapter() const;

    bool paused_ = false;
    bool winPending_ = false;
    float winLeft_ = 0;
    bool continuePending_ = false;
    float continueLeft_ = 0;
};
