// Runs a song on the stage: the count-down, the chart clock, the release of the chart's notes
// at the top of the four lanes (one per frame), the catcher that follows the finger along the
// target line, the hit and hold effects, the hint while no finger is down, the chaining of a
// Story chapter's songs (the next one once every note of the current one is caught or missed)
// and the win five seconds after the last note's release.
//
// The chart clock is the run's song clock (lf::PlayClock): it advances once a frame, nudged
// toward where the instrumental is heard when the frame is shown, plus the fall time, until the
// song's last note is caught or missed; the notes fall by the same advance, so they land on the
// beat the player hears even when the sound card's clock drifts or a frame stalls. The win's
// five seconds and a continue's second are delayed calls on play time: a pause holds them.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/play_clock.h"
#include "engine/math/vec.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/task/task.h"
#include "game/core/songs_manager.h"
#include "game/gameplay/object_move.h"
#include "game/gameplay/text_tut.h"

class GameplayController : public lf::Component {
public:
    static constexpr float kWinDelay = 5.0f;
    static constexpr float kContinueDelay = 1.0f;

    lf::Ref<ObjectMove> noteTemplate;
    lf::Ref<lf::GameObject> objTarget;
    lf::Ref<lf::SkeletonAnimation> skeEffectScore;
    lf::Ref<TextTut> objTut;
    std::vector<lf::Ref<lf::GameObject>> objEffectScore;

    bool enable = false;   // the chart clock runs and notes are released
    float time = 0;        // the chart clock of the current song, seconds
    int32_t index = 0;
    int32_t index2 = 0;
    int32_t indexSong = 0;
    float timeDelay = 1;   // the fall time of a note: the tracks start this long after the clock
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
    // A win (the tail) or a continue is waiting; both wait on play time.
    bool IsWinPending() const { return IsInvoking("OnWinGame"); }
    bool IsContinuePending() const { return IsInvoking("Continue"); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    lf::Task OnStart();
    void ReleaseNote(const Notes& section, const SectionNotes& note);
    void ReturnNotes();
    void StartTracks();
    lf::PlayClock* Play() const;
    // Fills the note and catch-spark pools for the run's songs before it starts: no object is
    // made during play.
    void FillPools(const std::vector<std::string>& names);
    // Ends what a run left waiting (the win of its tail, a continue); a new run or leaving one.
    void CancelPendingOfRun();
    const Song* LookUp(const std::string& name) const;
    // The chapter the play context names, in Story mode; null otherwise.
    const StoryData* Chapter() const;

    bool pausedSeen_ = false;  // play was paused at the last update (the hint comes back on resume)
    lf::Vec3 targetRestScale_{0.5f, 0.5f, 1};  // the catcher's scale between catches
};
