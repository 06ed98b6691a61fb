// The tweens of one engine: each animates a value from a start to an end over a duration by
// calling a setter at every tween step (step 6 of the frame), then runs its completion
// callback once. Tweens are kept in slots that are re-used, so starting and running them
// during play allocates nothing once the slots have been created.
//
// Timing, on the tween's clock (game time; real time after SetUpdate(true); play time after
// SetUpdate(TimeLine::Play), which stands still while play is paused), counted in the
// clock's whole ticks so that 1/60 s frames add up exactly:
//  - A tween started while the clock reads frame N (during that frame, or after it and before
//    the next) first advances at the tween step of frame N+1, by that frame's delta: like a
//    delayed call, a 0.5 s tween started in frame N ends in frame N+30. One started before
//    frame N's tween step takes its start value at that step, so frame N is drawn with it; one
//    started during or after that step takes it at its first advance, already one frame in.
//  - Its delay is spent first; the start value is set when the delay is over (never during it),
//    and time left over in that step goes into the tween. A start value read from a getter is
//    read at that moment.
//  - It reaches exactly its end value in the step at which its elapsed time reaches its
//    duration, then OnComplete runs. A duration of 0 ends at the first tween step it takes
//    part in once its delay is over (that frame's own step when started before it).
//  - Paused tweens keep their place and do not advance.
// Lifetime: a tween belongs to its owner, the component that started it (its target is not
// its owner). When the world ends the owner's work (the owner's object deactivated, it or its
// object destroyed, its scene unloaded) the tween ends at once without any callback. Its target
// (a GameObject, or a Component and so its object) going ends it the same way, at that moment:
// the target's object no longer active in the hierarchy (itself or a parent deactivated), the
// target or its object destroyed, or the work aimed at it ended (a pool's despawn). A tween
// started on a target that is inactive then runs (the target may be about to be shown) until the
// target next goes; one on a destroyed target does not start (an empty handle). A tween without
// an owner (null) lives until its end or its target's going; one without a target until its end.
// Order: tweens advance in the order they were started, so of two tweens of one value the
// newer one wins.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "engine/math/vec.h"
#include "engine/object/aimed_work.h"
#include "engine/task/work_owner.h"
#include "engine/tween/ease.h"
#include "engine/tween/small_function.h"
#include "engine/tween/tween_handle.h"

namespace lf {

class Component;
class GameClock;
class GameObject;
class Tracked;
struct LifeBlock;

using FloatSetter = SmallFunction<void(float)>;
using FloatGetter = SmallFunction<float()>;
using Vec2Setter = SmallFunction<void(Vec2)>;
using Vec2Getter = SmallFunction<Vec2()>;
using Vec3Setter = SmallFunction<void(Vec3)>;
using Vec3Getter = SmallFunction<Vec3()>;
using ColorSetter = SmallFunction<void(Color)>;
using ColorGetter = SmallFunction<Color()>;

// Which channels of a vector or colour a tween animates; the others are read from the getter
// at each step and passed back unchanged.
struct Channels {
    static constexpr uint8_t X = 1, Y = 2, Z = 4;
    static constexpr uint8_t R = 1, G = 2, B = 4, A = 8;
    static constexpr uint8_t All = 15;
};

class TweenRunner final : public WorkScheduler, public AimedWork {
public:
    explicit TweenRunner(const GameClock& clock, size_t reserve = 256);
    ~TweenRunner() override;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // --- starting; `owner` and `target` may be null (see Lifetime above)
    // From `from` to `to`.
    TweenHandle TweenFloat(WorkOwner* owner, Tracked* target, float from, float to, float duration, FloatSetter set);
    TweenHandle TweenVec2(WorkOwner* owner, Tracked* target, Vec2 from, Vec2 to, float duration, Vec2Setter set);
    TweenHandle TweenVec3(WorkOwner* owner, Tracked* target, Vec3 from, Vec3 to, float duration, Vec3Setter set);
    TweenHandle TweenColor(WorkOwner* owner, Tracked* target, Color from, Color to, float duration, ColorSetter set);
    // From the value `get` reads when the tween starts, to `to`; only `channels` change.
    TweenHandle TweenFloat(WorkOwner* owner, Tracked* target, FloatGetter get, float to, float duration, FloatSetter set);
    TweenHandle TweenVec2(WorkOwner* owner, Tracked* target, Vec2Getter get, Vec2 to, float duration, Vec2Setter set,
                          uint8_t channels = Channels::All);
    TweenHandle TweenVec3(WorkOwner* owner, Tracked* target, Vec3Getter get, Vec3 to, float duration, Vec3Setter set,
                          uint8_t channels = Channels::All);
    TweenHandle TweenColor(WorkOwner* owner, Tracked* target, ColorGetter get, Color to, float duration, ColorSetter set,
                           uint8_t channels = Channels::All);
    // Swings the value read when the tween starts out by `punch` and back (see PunchSwing),
    // ending exactly at that value. Its ease (the default one unless set) warps the time of
    // the swing.
    TweenHandle PunchVec3(WorkOwner* owner, Tracked* target, Vec3Getter get, Vec3 punch, float duration, int vibrato,
                          float elasticity, Vec3Setter set);

    // --- one tween (also through its handle); a handle of an ended tween is ignored
    void SetDelay(TweenHandle h, float seconds);
    void SetEase(TweenHandle h, Ease ease);
    void SetUpdate(TweenHandle h, TimeLine line);
    void SetLoops(TweenHandle h, int loops, LoopType type);
    void OnComplete(TweenHandle h, TweenCallback fn);
    void OnUpdate(TweenHandle h, TweenCallback fn);
    void Pause(TweenHandle h);
    void Play(TweenHandle h);
    // Ends the tween; with `complete` (and its target not destroyed) it first jumps to its end
    // value and runs OnComplete. False when it had already ended.
    bool Kill(TweenHandle h, bool complete = false);
    bool IsActive(TweenHandle h) const;
    bool IsPlaying(TweenHandle h) const;

    // --- by target (the object or component given when the tween was started; tweens of a
    // component are not tweens of its object); each returns how many tweens it reached
    int KillTweensOf(const Tracked* target, bool complete = false);
    int PauseTweensOf(const Tracked* target);
    int PlayTweensOf(const Tracked* target);
    // Whether the target has a tween that is not paused.
    bool IsTweening(const Tracked* target) const;

    // Ends every tween `owner` started, without callbacks (the world's end of the owner's work).
    void EndAllOf(WorkOwner& owner) override;
    // Ends every tween aimed at the object or at one of its components, or at the component,
    // without callbacks (the world's end of the work aimed at a target that goes).
    void EndAllAimedAt(const GameObject& object) override;
    void EndAllAimedAt(const Component& component) override;

    // The tween step; run by the engine at step 6 of each frame.
    void Step();

    size_t ActiveCount() const { return live_; }
    size_t SlotCount() const { return chunks_.size() * kChunkSize; }

private:
    static constexpr size_t kChunkSize = 64;

    using Setter = std::variant<std::monostate, FloatSetter, Vec2Setter, Vec3Setter, ColorSetter>;
    using Getter = std::variant<std::monostate, FloatGetter, Vec2Getter, Vec3Getter, ColorGetter>;

    struct Record {
        uint32_t generation = 1;
        bool live = false;
        bool started = false;  // its delay is over and its start value has been taken
        bool paused = false;
        TimeLine line = TimeLine::Game;
        bool punch = false;
        bool fromGetter = false;  // the start value is read when it starts
        bool finishing = false;   // setting its end value; a completing kill now has nothing to add
        Ease ease = kDefaultEase;
        LoopType loopType = LoopType::Restart;
        uint8_t size = 1;  // channels of the value: 1 float, 2 Vec2, 3 Vec3, 4 Color
        uint8_t mask = Channels::All;
        int vibrato = 1;
        float elasticity = 1;
        int loops = 1;  // plays in all; -1 for ever
        int loopIndex = 0;
        uint64_t createdFrame = 0;
        int64_t delayTicks = 0;  // left to wait
        int64_t durationTicks = 0;
        int64_t elapsedTicks = 0;  // into the current play
        float from[4] = {};
        float to[4] = {};  // the punch vector for a punch
        WorkOwner* owner = nullptr;
        LifeBlock* targetLife = nullptr;
        LifeBlock* objectLife = nullptr;  // of the target's object (the target itself, or a component's)
        Setter setter;
        Getter getter;
        TweenCallback onComplete;
        TweenCallback onUpdate;
    };
    struct OrderEntry {
        uint32_t slot;
        uint32_t generation;
    };

    Record& At(uint32_t slot) { return chunks_[slot / kChunkSize][slot % kChunkSize]; }
    const Record& At(uint32_t slot) const { return chunks_[slot / kChunkSize][slot % kChunkSize]; }
    Record* Find(TweenHandle h);
    const Record* Find(TweenHandle h) const;
    bool Alive(OrderEntry e) const;
    void AddChunk();

    TweenHandle Start(WorkOwner* owner, Tracked* target, uint8_t size, const float* from, const float* to, float duration);
    void Release(uint32_t slot);
    void Recycle(uint32_t slot);
    void FlushDeferred();
    void CompactOrder();
    template <class Fn>
    void Guarded(Fn&& fn);

    static bool TargetDestroyed(const Record& r);
    void Advance(OrderEntry e, int64_t ticks);
    void ValueAt(const Record& r, float t, float* out) const;
    void EndValue(const Record& r, float* out) const;
    bool Read(OrderEntry e, float* out);
    bool Apply(OrderEntry e, float* value);
    bool Show(OrderEntry e, float* value);
    void Finish(OrderEntry e);
    bool TakeStart(OrderEntry e);

    const GameClock& clock_;
    std::vector<std::unique_ptr<Record[]>> chunks_;  // records never move: a running callback stays put
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> deferred_;  // released while a callback ran; recycled once none runs
    std::vector<OrderEntry> order_;   // live tweens in the order they were started (and stale entries)
    size_t live_ = 0;
    int callDepth_ = 0;
    bool stepping_ = false;
};

}  // namespace lf
