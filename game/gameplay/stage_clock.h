// The chart clock of a run and how far the stage moves each frame: the frame's duration, nudged
// toward where the heard instrumental says the chart should be (its position plus the fall
// time): a jump when it is more than two frames off, otherwise a tenth of the gap per frame;
// never backwards. Notes fall by the same advance, so a nudge moves the notes in flight too.
#pragma once
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/object/component.h"

class StageClock : public lf::Component {
public:
    static constexpr double kSnapGap = 2.0 / 60.0;
    static constexpr double kNudgeShare = 0.1;

    bool enable = false;    // the chart clock runs and notes are released
    float time = 0;         // the chart clock of the current song, seconds
    float timeDelay = 1;    // the fall time of a note: the tracks start this long after the clock

    // This frame's advance, the same for every caller within a frame (worked out on first asking).
    float StageAdvance();
    // The advance from `time` after a frame of `dt` toward `target` (when `hasTarget`).
    static double Nudged(double time, double dt, bool hasTarget, double target);
    // The instrumental's heard position, while the tracks of the followed clip play.
    bool HeardPosition(double& seconds) const;

protected:
    // The instrumental the clock follows (the current song's).
    void Follow(const lf::AudioClip* clip) { followClip_ = clip; }
    const lf::AudioClip* Followed() const { return followClip_; }

private:
    const lf::AudioClip* followClip_ = nullptr;
    uint64_t advanceFrame_ = UINT64_MAX;
    float advance_ = 0;
};
