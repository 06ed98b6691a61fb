// The one place where play is paused and resumed, whether play runs, and the song clock that
// keeps the stage on the beat the player hears.
//  - Pause / Resume: play time stands still (what waits on it holds: the tracks' start, the win
//    after a song, a continue's second), and the play tracks that were playing pause together in
//    one device call and go on together on resume. Pausing before the frame's updates (a button,
//    the back key) takes back the frame's song advance, so nothing on the stage moves in it.
//  - Playing: whether play runs, as the game sets it; it reads false while play is paused.
//  - The song clock: the chart time of the current song, from 0 at StartSong. It advances once a
//    frame, at the start of the frame, while play runs, by the frame's play time; while the
//    followed track plays it is nudged toward where that track is heard when the frame is shown,
//    plus the lead (the notes' fall time): a jump past kSnapGap, otherwise a share of the gap that
//    closes about a tenth of it per 1/60 s; never backwards.
#pragma once
#include <array>
#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/object/ref.h"

namespace lf {

class AudioSystem;
class GameClock;

class PlayClock {
public:
    static constexpr double kSnapGap = 2.0 / 60.0;
    static constexpr double kNudgeShare = 0.1;  // of the gap, per 1/60 s
    static constexpr size_t kMaxTracks = 4;

    PlayClock(GameClock& clock, AudioSystem& audio);

    void Pause();
    void Resume();
    bool Paused() const { return paused_; }

    void SetPlaying(bool playing) { playing_ = playing; }
    bool Playing() const { return playing_ && !paused_; }

    // A source that pauses and resumes with play (the song's tracks). False when the list is full.
    bool HoldWithPlay(AudioSource* source);

    // The song clock starts at 0 and follows `track` while it plays `clip`, `lead` seconds ahead
    // of where it is heard.
    void StartSong(const AudioSource* track, const AudioClip* clip, double lead);
    // From now on the song clock moves by the frame's play time alone.
    void StopFollowing() { followTrack_ = nullptr; }
    bool Following() const { return followTrack_.Get() != nullptr; }
    double SongTime() const { return songTime_; }
    // This frame's advance of the song clock (0 while play does not run).
    float SongAdvance() const { return Playing() ? static_cast<float>(advance_) : 0.0f; }

    // Frame step 0, once the clock and the sound device have advanced: works out the frame's
    // advance. `presentDelay`: seconds from now until the frame is shown.
    void BeginFrame(double presentDelay);
    // The same for a frame replayed from a recording: the advance is the recorded one (none:
    // the frame's play time), whatever the sound does, while play runs.
    void BeginGivenFrame(std::optional<double> advance);
    // The advance worked out at the start of this frame (0 while play does not run), before a
    // pause may take it back.
    double FrameAdvance() const { return advance_; }

    // Where the followed track is heard now, while it plays its clip.
    bool HeardPosition(double& seconds) const;
    // The advance from `time` after a frame of `dt` toward `target` (when `hasTarget`).
    static double Nudged(double time, double dt, bool hasTarget, double target);

private:
    GameClock& clock_;
    AudioSystem& audio_;
    bool paused_ = false;
    bool playing_ = false;
    std::array<Ref<AudioSource>, kMaxTracks> tracks_{};
    std::array<Ref<AudioSource>, kMaxTracks> heldByPause_{};
    Ref<AudioSource> followTrack_;
    const AudioClip* followClip_ = nullptr;
    double lead_ = 0;
    double songTime_ = 0;
    double advance_ = 0;
};

}  // namespace lf
