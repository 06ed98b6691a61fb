/*
 * Moves values over time through getters and setters. Start fills a record, named by slot and
 * generation, and appends it to order_; the typed calls then add the setter and getter. Step, run
 * after the clock has advanced, walks order_ and lets Advance turn the frame's ticks into a value,
 * which Show writes, until Finish sets the end value and runs the completion. Callbacks run inside
 * Guarded and may start or end tweens, so code that follows one checks Alive, and ended records
 * are recycled only when the outermost callback has returned.
 */
#include "engine/tween/tween_runner.h"

#include <algorithm>
#include <cmath>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/time/game_clock.h"

namespace lf {
namespace {

// Zero, negative and NaN durations become 0 ticks; Advance finishes a tween of 0 ticks as soon as
// its delay is over.
int64_t SecondsToTicks(float seconds) { return seconds > 0 ? GameClock::ToTicks(seconds) : 0; }

void Pack(float v, float* out) { out[0] = v; }
void Pack(Vec2 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
}
void Pack(Vec3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
void Pack(Color c, float* out) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

// One bit for each channel: size 3 gives (1 << 3) - 1 = 7, binary 111.
uint8_t FullMask(uint8_t size) { return static_cast<uint8_t>((1u << size) - 1u); }

}  // namespace

TweenRunner::TweenRunner(const GameClock& clock, size_t reserve) : clock_(clock) {
    const size_t chunks = std::max<size_t>(1, (reserve + kChunkSize - 1) / kChunkSize);
    chunks_.reserve(chunks * 2);
    freeSlots_.reserve(chunks * kChunkSize * 2);
    deferred_.reserve(chunks * kChunkSize);
    order_.reserve(chunks * kChunkSize * 2);
    for (size_t i = 0; i < chunks; ++i) AddChunk();
}

TweenRunner::~TweenRunner() {
    for (size_t c = 0; c < chunks_.size(); ++c) {
        for (size_t k = 0; k < kChunkSize; ++k) {
            Record& r = chunks_[c][k];
            if (r.live && r.objectLife) --r.objectLife->aimedWork;
            Tracked::Release(r.targetLife);
            Tracked::Release(r.objectLife);
            r.targetLife = r.objectLife = nullptr;
        }
    }
}

// Records sit in separately allocated arrays that stay in place, so a Record& remains valid while
// a callback starts tweens and chunks_ grows. Advance, Read and Apply hold such references across
// callbacks.
void TweenRunner::AddChunk() {
    const uint32_t first = static_cast<uint32_t>(chunks_.size() * kChunkSize);
    chunks_.push_back(std::make_unique<Record[]>(kChunkSize));
    // Lowest slots are handed out first.
    for (uint32_t k = kChunkSize; k-- > 0;) freeSlots_.push_back(first + k);
}

// Turns a handle into its record, or null when it belongs to another runner, names no slot here or
// its tween has ended. The generation tells a reused slot from the tween the handle was made for.
TweenRunner::Record* TweenRunner::Find(TweenHandle h) {
    if (h.Runner() != this || h.Slot() >= SlotCount()) return nullptr;
    Record& r = At(h.Slot());
    return r.live && r.generation == h.Generation() ? &r : nullptr;
}

const TweenRunner::Record* TweenRunner::Find(TweenHandle h) const {
    if (h.Runner() != this || h.Slot() >= SlotCount()) return nullptr;
    const Record& r = At(h.Slot());
    return r.live && r.generation == h.Generation() ? &r : nullptr;
}

bool TweenRunner::Alive(OrderEntry e) const {
    const Record& r = At(e.slot);
    return r.live && r.generation == e.generation;
}

// ---------------------------------------------------------------- starting

TweenHandle TweenRunner::Start(WorkOwner* owner, Tracked* target, uint8_t size, const float* from, const float* to, float duration) {
    if (freeSlots_.empty()) AddChunk();
    // Stale entries are dropped rather than the list grown; not while anything walks it.
    if (!stepping_ && callDepth_ == 0 && order_.size() == order_.capacity()) CompactOrder();
    // A destroyed target is gone: nothing can be aimed at it any more.
    if (target && !target->IsAlive()) return {};
    const uint32_t slot = freeSlots_.back();
    freeSlots_.pop_back();
    Record& r = At(slot);
    r.live = true;
    r.started = false;
    r.paused = false;
    r.line = TimeLine::Game;
    r.punch = false;
    // Without a start value the getter supplies it in TakeStart, once the delay is over, so the
    // tween begins from what the target has then.
    r.fromGetter = from == nullptr;
    r.finishing = false;
    r.ease = kDefaultEase;
    r.loopType = LoopType::Restart;
    r.size = size;
    r.mask = FullMask(size);
    r.vibrato = 1;
    r.elasticity = 1;
    r.loops = 1;
    r.loopIndex = 0;
    // Step gives a tween no ticks in the frame it was made in, so a step in that frame shows the
    // start value and time counts from the next one.
    r.createdFrame = clock_.FrameCount();
    r.delayTicks = 0;
    r.durationTicks = SecondsToTicks(duration);
    r.elapsedTicks = 0;
    for (int c = 0; c < 4; ++c) {
        r.from[c] = from && c < size ? from[c] : 0;
        r.to[c] = c < size ? to[c] : 0;
    }
    r.owner = owner;
    if (owner) owner->AddWork(WorkKind::Tween);
    // Held until Recycle, so the alive flag can still be read after the target itself is gone.
    r.targetLife = target ? target->Life() : nullptr;
    Tracked::Retain(r.targetLife);
    // A component's tween is tied to its game object as well, so it ends with either; a target
    // that is neither leaves objectLife null.
    const auto* component = dynamic_cast<const Component*>(target);
    const GameObject* object = component ? &component->Object() : dynamic_cast<const GameObject*>(target);
    r.objectLife = object ? object->Life() : nullptr;
    Tracked::Retain(r.objectLife);
    if (r.objectLife) ++r.objectLife->aimedWork;
    ++live_;
    order_.push_back({slot, r.generation});
    return TweenHandle(this, slot, r.generation);
}

TweenHandle TweenRunner::TweenFloat(WorkOwner* owner, Tracked* target, float from, float to, float duration, FloatSetter set) {
    TweenHandle h = Start(owner, target, 1, &from, &to, duration);
    if (Record* r = Find(h)) r->setter.emplace<FloatSetter>(std::move(set));
    return h;
}

TweenHandle TweenRunner::TweenVec2(WorkOwner* owner, Tracked* target, Vec2 from, Vec2 to, float duration, Vec2Setter set) {
    float f[2], t[2];
    Pack(from, f);
    Pack(to, t);
    TweenHandle h = Start(owner, target, 2, f, t, duration);
    if (Record* r = Find(h)) r->setter.emplace<Vec2Setter>(std::move(set));
    return h;
}

TweenHandle TweenRunner::TweenVec3(WorkOwner* owner, Tracked* target, Vec3 from, Vec3 to, float duration, Vec3Setter set) {
    float f[3], t[3];
    Pack(from, f);
    Pack(to, t);
    TweenHandle h = Start(owner, target, 3, f, t, duration);
    if (Record* r = Find(h)) r->setter.emplace<Vec3Setter>(std::move(set));
    return h;
}

TweenHandle TweenRunner::TweenColor(WorkOwner* owner, Tracked* target, Color from, Color to, float duration, ColorSetter set) {
    float f[4], t[4];
    Pack(from, f);
    Pack(to, t);
    TweenHandle h = Start(owner, target, 4, f, t, duration);
    if (Record* r = Find(h)) r->setter.emplace<ColorSetter>(std::move(set));
    return h;
}

TweenHandle TweenRunner::TweenFloat(WorkOwner* owner, Tracked* target, FloatGetter get, float to, float duration, FloatSetter set) {
    TweenHandle h = Start(owner, target, 1, nullptr, &to, duration);
    Record* r = Find(h);
    if (!r) return h;  // not started: its target is gone
    r->setter.emplace<FloatSetter>(std::move(set));
    r->getter.emplace<FloatGetter>(std::move(get));
    return h;
}

TweenHandle TweenRunner::TweenVec2(WorkOwner* owner, Tracked* target, Vec2Getter get, Vec2 to, float duration, Vec2Setter set,
                                   uint8_t channels) {
    float t[2];
    Pack(to, t);
    TweenHandle h = Start(owner, target, 2, nullptr, t, duration);
    Record* r = Find(h);
    if (!r) return h;  // not started: its target is gone
    // Bits past the value's size are dropped. With channels = 1 only x moves, and Apply fills in y
    // from the getter at each step.
    r->mask = static_cast<uint8_t>(channels & FullMask(2));
    r->setter.emplace<Vec2Setter>(std::move(set));
    r->getter.emplace<Vec2Getter>(std::move(get));
    return h;
}

TweenHandle TweenRunner::TweenVec3(WorkOwner* owner, Tracked* target, Vec3Getter get, Vec3 to, float duration, Vec3Setter set,
                                   uint8_t channels) {
    float t[3];
    Pack(to, t);
    TweenHandle h = Start(owner, target, 3, nullptr, t, duration);
    Record* r = Find(h);
    if (!r) return h;  // not started: its target is gone
    r->mask = static_cast<uint8_t>(channels & FullMask(3));
    r->setter.emplace<Vec3Setter>(std::move(set));
    r->getter.emplace<Vec3Getter>(std::move(get));
    return h;
}

TweenHandle TweenRunner::TweenColor(WorkOwner* owner, Tracked* target, ColorGetter get, Color to, float duration, ColorSetter set,
                                    uint8_t channels) {
    float t[4];
    Pack(to, t);
    TweenHandle h = Start(owner, target, 4, nullptr, t, duration);
    Record* r = Find(h);
    if (!r) return h;  // not started: its target is gone
    r->mask = static_cast<uint8_t>(channels & FullMask(4));
    r->setter.emplace<ColorSetter>(std::move(set));
    r->getter.emplace<ColorGetter>(std::move(get));
    return h;
}

TweenHandle TweenRunner::PunchVec3(WorkOwner* owner, Tracked* target, Vec3Getter get, Vec3 punch, float duration, int vibrato,
                                   float elasticity, Vec3Setter set) {
    float p[3];
    Pack(punch, p);
    // For a punch the `to` values hold the punch vector, an offset that ValueAt scales and adds to
    // the start value, not a place to end at.
    TweenHandle h = Start(owner, target, 3, nullptr, p, duration);
    Record* r = Find(h);
    if (!r) return h;  // not started: its target is gone
    r->punch = true;
    r->vibrato = std::max(1, vibrato);
    r->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    r->setter.emplace<Vec3Setter>(std::move(set));
    r->getter.emplace<Vec3Getter>(std::move(get));
    return h;
}

// ---------------------------------------------------------------- settings

void TweenRunner::SetDelay(TweenHandle h, float seconds) {
    if (Record* r = Find(h); r && !r->started) r->delayTicks = SecondsToTicks(seconds);
}

void TweenRunner::SetEase(TweenHandle h, Ease ease) {
    if (Record* r = Find(h)) r->ease = ease;
}

void TweenRunner::SetUpdate(TweenHandle h, TimeLine line) {
    if (Record* r = Find(h)) r->line = line;
}

void TweenRunner::SetLoops(TweenHandle h, int loops, LoopType type) {
    if (Record* r = Find(h)) {
        // Any negative count becomes -1, for ever; 0 becomes one play.
        r->loops = loops < 0 ? -1 : std::max(1, loops);
        r->loopType = type;
    }
}

void TweenRunner::OnComplete(TweenHandle h, TweenCallback fn) {
    if (Record* r = Find(h)) r->onComplete = std::move(fn);
}

void TweenRunner::OnUpdate(TweenHandle h, TweenCallback fn) {
    if (Record* r = Find(h)) r->onUpdate = std::move(fn);
}

void TweenRunner::Pause(TweenHandle h) {
    if (Record* r = Find(h)) r->paused = true;
}

void TweenRunner::Play(TweenHandle h) {
    if (Record* r = Find(h)) r->paused = false;
}

bool TweenRunner::IsActive(TweenHandle h) const { return Find(h) != nullptr; }

bool TweenRunner::IsPlaying(TweenHandle h) const {
    const Record* r = Find(h);
    return r && !r->paused;
}

bool TweenRunner::Kill(TweenHandle h, bool complete) {
    Record* r = Find(h);
    if (!r) return false;
    const OrderEntry e{h.Slot(), h.Generation()};
    // Completing would call the setter for a destroyed target, so such a tween just ends, without
    // OnComplete.
    if (!complete || TargetDestroyed(*r)) {
        Release(e.slot);
        return true;
    }
    // Already finishing, so this call comes from inside one of its callbacks: the Finish further
    // up the stack completes it, and a second one would run OnComplete twice.
    if (r->finishing) return true;
    if (!r->started) {
        // The start value is needed even here: a punch, or a yoyo with an even number of plays,
        // ends on it.
        r->delayTicks = 0;
        if (!TakeStart(e)) return true;
    }
    Finish(e);
    return true;
}

// ---------------------------------------------------------------- by target

int TweenRunner::KillTweensOf(const Tracked* target, bool complete) {
    if (!target) return 0;
    // Matches the target itself: given an object, tweens aimed at its components are left alone,
    // and the reverse.
    const LifeBlock* life = target->Life();
    int n = 0;
    // Completion callbacks may start tweens (of this target too): only those there now.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        const OrderEntry e = order_[i];
        if (!Alive(e) || At(e.slot).targetLife != life) continue;
        Kill(TweenHandle(this, e.slot, e.generation), complete);
        ++n;
    }
    return n;
}

int TweenRunner::PauseTweensOf(const Tracked* target) {
    if (!target) return 0;
    int n = 0;
    for (const OrderEntry& e : order_) {
        Record& r = At(e.slot);
        if (Alive(e) && r.targetLife == target->Life()) {
            r.paused = true;
            ++n;
        }
    }
    return n;
}

int TweenRunner::PlayTweensOf(const Tracked* target) {
    if (!target) return 0;
    int n = 0;
    for (const OrderEntry& e : order_) {
        Record& r = At(e.slot);
        if (Alive(e) && r.targetLife == target->Life()) {
            r.paused = false;
            ++n;
        }
    }
    return n;
}

bool TweenRunner::IsTweening(const Tracked* target) const {
    if (!target) return false;
    for (const OrderEntry& e : order_) {
        const Record& r = At(e.slot);
        if (Alive(e) && r.targetLife == target->Life() && !r.paused) return true;
    }
    return false;
}

// ---------------------------------------------------------------- release

template <class Fn>
void TweenRunner::Guarded(Fn&& fn) {
    // While any callback runs, released records keep their callables (one of them may be the
    // one running) and their slots are not handed out again.
    ++callDepth_;
    fn();
    // Recycling waits for the outermost callback: a setter may kill another tween with completion
    // and so nest further callbacks, while its own record is still in use.
    if (--callDepth_ == 0) FlushDeferred();
}

// Ends a tween at once: the new generation makes its handles and its order_ entry stale. A
// repeated call while the slot is not live does nothing, so the owner's and the object's counts
// drop once. The life blocks are kept for Recycle to let go.
void TweenRunner::Release(uint32_t slot) {
    Record& r = At(slot);
    if (!r.live) return;
    r.live = false;
    if (r.owner) r.owner->RemoveWork(WorkKind::Tween);
    r.owner = nullptr;
    if (r.objectLife) --r.objectLife->aimedWork;
    if (++r.generation == 0) r.generation = 1;
    --live_;
    if (callDepth_ > 0) deferred_.push_back(slot);
    else Recycle(slot);
}

// The slot joins the free list last, so a capture whose destructor starts a tween cannot be given
// the slot being cleared.
void TweenRunner::Recycle(uint32_t slot) {
    Record& r = At(slot);
    r.setter.emplace<std::monostate>();
    r.getter.emplace<std::monostate>();
    r.onComplete.Reset();
    r.onUpdate.Reset();
    Tracked::Release(r.targetLife);
    Tracked::Release(r.objectLife);
    r.targetLife = nullptr;
    r.objectLife = nullptr;
    freeSlots_.push_back(slot);
}

void TweenRunner::FlushDeferred() {
    while (!deferred_.empty()) {
        const uint32_t slot = deferred_.back();
        // Taken off the list first: a destructor run by Recycle may lead back here, and the slot
        // must not be recycled twice.
        deferred_.pop_back();
        Recycle(slot);
    }
}

void TweenRunner::CompactOrder() {
    std::erase_if(order_, [this](const OrderEntry& e) { return !Alive(e); });
}

// ---------------------------------------------------------------- the step

bool TweenRunner::TargetDestroyed(const Record& r) {
    return (r.targetLife && !r.targetLife->alive) || (r.objectLife && !r.objectLife->alive);
}

void TweenRunner::EndAllOf(WorkOwner& owner) {
    if (owner.WorkCount(WorkKind::Tween) == 0) return;
    for (const OrderEntry& e : order_) {
        if (Alive(e) && At(e.slot).owner == &owner) Release(e.slot);
    }
}

// Covers tweens of the object and of its components, since both carry the object's life block.
void TweenRunner::EndAllAimedAt(const GameObject& object) {
    const LifeBlock* life = object.Life();
    if (life->aimedWork == 0) return;
    for (const OrderEntry& e : order_) {
        if (Alive(e) && At(e.slot).objectLife == life) Release(e.slot);
    }
}

void TweenRunner::EndAllAimedAt(const Component& component) {
    if (component.Object().Life()->aimedWork == 0) return;
    const LifeBlock* life = component.Life();
    for (const OrderEntry& e : order_) {
        if (Alive(e) && At(e.slot).targetLife == life) Release(e.slot);
    }
}

void TweenRunner::Step() {
    const uint64_t frame = clock_.FrameCount();
    // Indexed by TimeLine, so the order must stay Game, Real, Play. The pause is tested here as
    // well because it reaches the clock's delta only at the next advance; this way play tweens
    // hold at once.
    const int64_t ticks[] = {clock_.DeltaTicks(TimeLine::Game), clock_.DeltaTicks(TimeLine::Real),
                             clock_.PlayPaused() ? 0 : clock_.DeltaTicks(TimeLine::Play)};
    // Keeps Start from compacting order_ while the loop below counts through it.
    stepping_ = true;
    // Tweens started by callbacks during this step are appended and wait for the next one.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, since a callback may start a tween, grow order_ and move its entries.
        const OrderEntry e = order_[i];
        if (!Alive(e)) continue;
        Record& r = At(e.slot);
        if (TargetDestroyed(r)) {
            Release(e.slot);
            continue;
        }
        if (r.paused) continue;
        Advance(e, r.createdFrame == frame ? 0 : ticks[static_cast<int>(r.line)]);
    }
    stepping_ = false;
    CompactOrder();
}

bool TweenRunner::TakeStart(OrderEntry e) {
    Record& r = At(e.slot);
    r.started = true;
    if (!r.fromGetter) return true;
    float current[4];
    if (!Read(e, current)) return false;
    std::copy(current, current + 4, r.from);
    return true;
}

void TweenRunner::Advance(OrderEntry e, int64_t ticks) {
    Record& r = At(e.slot);
    if (!r.started) {
        // The part of the frame left after the delay goes to the tween: with 1000 ticks of delay
        // left and a frame of 1500, it starts 500 ticks in.
        if (r.delayTicks > ticks) {
            r.delayTicks -= ticks;
            return;
        }
        ticks -= r.delayTicks;
        r.delayTicks = 0;
        if (!TakeStart(e)) return;
        if (ticks == 0 && r.durationTicks > 0) {
            float value[4];
            ValueAt(r, 0, value);
            Show(e, value);
            return;
        }
    }
    r.elapsedTicks += ticks;
    // With no duration there is no share to compute, and the loop below would not end for endless
    // plays.
    if (r.durationTicks > 0) {
        // Takes off finished plays except the last. With 6000 ticks and 3 plays, 13000 elapsed
        // becomes play index 2 at 1000; 19000 stops at index 2 with 7000, which is past the end
        // and goes to Finish.
        while (r.elapsedTicks >= r.durationTicks && (r.loops < 0 || r.loopIndex + 1 < r.loops)) {
            r.elapsedTicks -= r.durationTicks;
            ++r.loopIndex;
        }
        if (r.elapsedTicks < r.durationTicks) {
            float t = static_cast<float>(static_cast<double>(r.elapsedTicks) / static_cast<double>(r.durationTicks));
            // The way back mirrors time before easing: a quarter into it t is 0.75, which OutQuad
            // turns into 0.9375 of the way to the end value.
            if (r.loopType == LoopType::Yoyo && r.loopIndex % 2 == 1) t = 1 - t;
            float value[4];
            ValueAt(r, t, value);
            Show(e, value);
            return;
        }
    }
    Finish(e);
}

void TweenRunner::ValueAt(const Record& r, float t, float* out) const {
    // From 10 to 20 at t = 0.5, OutQuad gives 0.75 and so 17.5. A punch eases time first and then
    // takes the swing at that moment.
    const float eased = Evaluate(r.ease, t);
    if (r.punch) {
        const float swing = PunchSwing(eased, r.vibrato, r.elasticity);
        for (int c = 0; c < r.size; ++c) out[c] = r.from[c] + r.to[c] * swing;
    } else {
        for (int c = 0; c < r.size; ++c) out[c] = r.from[c] + (r.to[c] - r.from[c]) * eased;
    }
}

void TweenRunner::EndValue(const Record& r, float* out) const {
    // A yoyo with an even number of plays ends going back, at the start value.
    const bool back = r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0;
    // Copies the stored end rather than computing it, so no rounding is left in the final value. A
    // punch ends where it began; an endless yoyo that is no punch, completed by Kill, ends at
    // `to`.
    const float* end = r.punch || back ? r.from : r.to;
    for (int c = 0; c < r.size; ++c) out[c] = end[c];
}

bool TweenRunner::Read(OrderEntry e, float* out) {
    Record& r = At(e.slot);
    Guarded([&] {
        // The size picks the getter type, so a Tween call must store the one that matches its
        // size; std::get throws on another.
        switch (r.size) {
            case 1: Pack(std::get<FloatGetter>(r.getter)(), out); break;
            case 2: Pack(std::get<Vec2Getter>(r.getter)(), out); break;
            case 3: Pack(std::get<Vec3Getter>(r.getter)(), out); break;
            default: Pack(std::get<ColorGetter>(r.getter)(), out); break;
        }
    });
    return Alive(e);
}

bool TweenRunner::Apply(OrderEntry e, float* value) {
    Record& r = At(e.slot);
    // Channels outside the mask are written back as just read, so another tween can move them at
    // the same time. This needs a getter, which the calls that take a mask store.
    if (r.mask != FullMask(r.size)) {
        float current[4];
        if (!Read(e, current)) return false;
        for (int c = 0; c < r.size; ++c) {
            if (!(r.mask & (1u << c))) value[c] = current[c];
        }
    }
    Guarded([&] {
        switch (r.size) {
            case 1: std::get<FloatSetter>(r.setter)(value[0]); break;
            case 2: std::get<Vec2Setter>(r.setter)(Vec2{value[0], value[1]}); break;
            case 3: std::get<Vec3Setter>(r.setter)(Vec3{value[0], value[1], value[2]}); break;
            default: std::get<ColorSetter>(r.setter)(Color{value[0], value[1], value[2], value[3]}); break;
        }
    });
    return Alive(e);
}

bool TweenRunner::Show(OrderEntry e, float* value) {
    if (!Apply(e, value)) return false;
    Record& r = At(e.slot);
    if (r.onUpdate) Guarded([&] { r.onUpdate(); });
    return Alive(e);
}

void TweenRunner::Finish(OrderEntry e) {
    Record& r = At(e.slot);
    r.finishing = true;
    float value[4];
    EndValue(r, value);
    // Ended by its own setter or OnUpdate: then OnComplete does not run from here.
    if (!Show(e, value)) return;
    // Release must sit inside Guarded: outside a callback it would recycle the record at once and
    // destroy onComplete before the call.
    Guarded([&] {
        Release(e.slot);  // ended before its callback runs: the callback sees it inactive
        if (r.onComplete) r.onComplete();
    });
}

}  // namespace lf
