/*
 * Gives one advance per frame: StageAdvance works it out on first asking and repeats it for later
 * callers, taking the heard position from HeardPosition and the correction from Nudged.
 */
#include "game/gameplay/stage_clock.h"

#include <algorithm>
#include <cmath>

#include "engine/time/game_clock.h"
#include "game/audio/audio_assistant.h"
#include "game/core/context.h"

double StageClock::Nudged(double time, double dt, bool hasTarget, double target) {
    double next = time + dt;
    if (hasTarget) {
        const double gap = target - next;
        // From 10 with dt 0.016 and target 10.03 the gap is 0.014, so next becomes 10.0174.
        next = std::abs(gap) > kSnapGap ? target : next + gap * kNudgeShare;
    }
    return std::max(0.0, next - time);
}

bool StageClock::HeardPosition(double& seconds) const {
    AudioAssistant* assistant = AudioAssistant::instance();
    if (!assistant || assistant->IsGameStartPending()) return false;
    lf::AudioSource* track = assistant->songMusic();
    if (!track || !followClip_ || track->Clip() != followClip_ || !track->IsPlaying()) return false;
    seconds = track->Time();
    return true;
}

float StageClock::StageAdvance() {
    const uint64_t frame = Clock().FrameCount();
    if (frame == advanceFrame_) return advance_;
    // Marked before the early return, so a frame that is not playing also repeats its 0.
    advanceFrame_ = frame;
    advance_ = 0;
    if (!Context::Current().isPlaying) return 0;
    double heard = 0;
    const bool hasTarget = enable && HeardPosition(heard);
    advance_ = static_cast<float>(Nudged(time, Clock().DeltaTime(), hasTarget, heard + timeDelay));
    return advance_;
}
