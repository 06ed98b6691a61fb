/*
 * Keeps song time in step with the track being heard and halts it with play. Once a frame,
 * BeginFrame or BeginGivenFrame works out advance_ and adds it to songTime_; the two stay paired
 * so that Pause can subtract the same amount again. Pause also notes which held tracks were
 * playing, and Resume restarts from that list alone.
 */
#include "engine/audio/play_clock.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/time/game_clock.h"

namespace lf {

PlayClock::PlayClock(GameClock& clock, AudioSystem& audio) : clock_(clock), audio_(audio) {}

bool PlayClock::HoldWithPlay(AudioSource* source) {
    if (!source) return false;
    // All slots are searched before a free one is used, so a source already held further on is not
    // added twice.
    for (const Ref<AudioSource>& t : tracks_)
        if (t.Get() == source) return true;
    for (Ref<AudioSource>& t : tracks_) {
        if (!t) {
            t = source;
            return true;
        }
    }
    return false;
}

void PlayClock::Pause() {
    // A second pass would find the tracks already paused and empty heldByPause_, leaving Resume
    // nothing to restart.
    if (paused_) return;
    paused_ = true;
    clock_.SetPlayPaused(true);
    // Nothing on the stage moves in the frame play is paused in.
    songTime_ -= advance_;
    advance_ = 0;
    std::array<AudioSource*, kMaxTracks> playing{};
    size_t n = 0;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        heldByPause_[i] = nullptr;
        AudioSource* s = tracks_[i].Get();
        if (s && s->IsPlaying()) {
            heldByPause_[i] = s;
            playing[n++] = s;
        }
    }
    if (n > 0) audio_.PauseTogether(std::span<AudioSource* const>(playing.data(), n));
}

void PlayClock::Resume() {
    if (!paused_) return;
    paused_ = false;
    clock_.SetPlayPaused(false);
    // Only what the pause held, and only if it is still paused (a track stopped meanwhile, by
    // leaving the run, stays stopped).
    std::array<AudioSource*, kMaxTracks> held{};
    size_t n = 0;
    for (Ref<AudioSource>& r : heldByPause_) {
        if (AudioSource* s = r.Get(); s && s->IsPaused()) held[n++] = s;
        r = nullptr;
    }
    if (n > 0) audio_.PlayTogether(std::span<AudioSource* const>(held.data(), n));
}

void PlayClock::StartSong(const AudioSource* track, const AudioClip* clip, double lead) {
    followTrack_ = const_cast<AudioSource*>(track);
    followClip_ = clip;
    lead_ = lead;
    songTime_ = 0;
    // Cleared with the time, so a Pause later in this frame subtracts nothing and the new song
    // stays at 0.
    advance_ = 0;
}

bool PlayClock::HeardPosition(double& seconds) const {
    const AudioSource* track = followTrack_.Get();
    if (!track || !followClip_ || track->Clip() != followClip_ || !track->IsPlaying()) return false;
    seconds = track->Time();
    return true;
}

double PlayClock::Nudged(double time, double dt, bool hasTarget, double target) {
    double next = time + dt;
    if (hasTarget) {
        const double gap = target - next;
        if (std::abs(gap) > kSnapGap) {
            next = target;
        } else {
            // A tenth of the gap per 1/60 s, whatever the frame's length.
            const double share = 1.0 - std::pow(1.0 - kNudgeShare, dt * 60.0);
            next += gap * share;
        }
    }
    // A target far behind gives 0, not a step back: at time 5.0 with target 4.5 the clock waits
    // for the track to catch up.
    return std::max(0.0, next - time);
}

void PlayClock::BeginFrame(double presentDelay) {
    advance_ = 0;
    if (!Playing()) return;
    const double dt = clock_.PlayDeltaTimeD();
    double heard = 0;
    const bool hasTarget = HeardPosition(heard);
    // Heard at 10.0 with a delay of 0.02 and a lead of 1.5, the target is 11.52. Without a
    // followed track playing, the target is ignored.
    advance_ = Nudged(songTime_, dt, hasTarget, heard + std::max(0.0, presentDelay) + lead_);
    songTime_ += advance_;
}

void PlayClock::BeginGivenFrame(std::optional<double> advance) {
    advance_ = 0;
    if (!Playing()) return;
    // The heard position is not consulted, and a negative recorded advance counts as 0.
    advance_ = advance ? std::max(0.0, *advance) : clock_.PlayDeltaTimeD();
    songTime_ += advance_;
}

}  // namespace lf
