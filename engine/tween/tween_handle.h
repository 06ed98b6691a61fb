// A handle to one tween: a small value (the runner, a slot and its generation) that reads as
// inactive once the tween has ended, so it can be kept, copied and used at any time. Settings
// chain: `Scale(obj, 1, 0.2f).SetEase(Ease::Flash).OnComplete([this] { ... });`. A setting
// given to a tween that has ended does nothing.
#pragma once
#include <cstdint>

#include "engine/time/game_clock.h"
#include "engine/tween/ease.h"
#include "engine/tween/small_function.h"

namespace lf {

class TweenRunner;

using TweenCallback = SmallFunction<void()>;

enum class LoopType : uint8_t {
    Restart,  // each play runs from the start value to the end value
    Yoyo,     // every second play runs back from the end value to the start value
};

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenRunner* runner, uint32_t slot, uint32_t generation)
        : runner_(runner), slot_(slot), generation_(generation) {}

    // Seconds before the tween starts (on its own clock). Only before it has started.
    TweenHandle SetDelay(float seconds) const;
    TweenHandle SetEase(Ease ease) const;
    // true: runs on real time, unaffected by the time scale; false (the default): game time.
    TweenHandle SetUpdate(bool realTime) const { return SetUpdate(realTime ? TimeLine::Real : TimeLine::Game); }
    // The time line it runs on (play time holds while play is paused).
    TweenHandle SetUpdate(TimeLine line) const;
    // Plays `loops` times in all (-1: for ever); OnComplete runs after the last.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // Runs once, after the end value has been set. Not when the tween is killed without
    // completing, nor when its owner stops, nor when its target is destroyed or deactivated
    // (itself or a parent), all of which end the tween at that moment.
    TweenHandle OnComplete(TweenCallback fn) const;
    // Runs after each step that set the value (the last one too, before OnComplete).
    TweenHandle OnUpdate(TweenCallback fn) const;

    void Pause() const;
    void Play() const;
    // Ends the tween; with `complete`, it first jumps to its end value and runs OnComplete.
    void Kill(bool complete = false) const;
    // Whether the tween still exists: waiting for its delay, running or paused.
    bool IsActive() const;
    bool IsPlaying() const;  // active and not paused

    TweenRunner* Runner() const { return runner_; }
    uint32_t Slot() const { return slot_; }
    uint32_t Generation() const { return generation_; }
    bool operator==(const TweenHandle&) const = default;

private:
    TweenRunner* runner_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;  // 0 never names a tween
};

}  // namespace lf
