/*
 * Gives a component calls that start tweens in its name, and free functions that act on tweens by
 * target or by handle. A start call looks up the runner of the owner's world, wraps the value in a
 * getter and setter where needed, and passes both on with the owner and target; the runner then
 * does all the timing and stepping. Nothing about a running tween is kept here. When there is no
 * runner, start calls return an empty handle and the by-target functions return 0 or false.
 */
#include "engine/tween/tweens.h"

#include "engine/object/world.h"

namespace lf {
namespace {

// The runner of the world a target lives in.
TweenRunner* RunnerOfTarget(const Tracked* target) {
    // A null target fails both casts, so it ends at the null return below instead of reaching
    // GetWorld.
    if (auto* object = dynamic_cast<const GameObject*>(target)) return TweenRunnerOf(object->GetWorld());
    if (auto* component = dynamic_cast<const Component*>(target)) return TweenRunnerOf(component->GetWorld());
    return nullptr;
}

}  // namespace

TweenRunner* TweenRunnerOf(World& world) { return world.Get<TweenRunner>(); }

OwnedTweens::OwnedTweens(Component& owner) : owner_(owner) {}

TweenRunner* OwnedTweens::Runner() const {
    // Asked anew at every start, so a component that may not own work at that moment starts
    // nothing.
    return owner_.CanOwnWork() ? TweenRunnerOf(owner_.GetWorld()) : nullptr;
}

template <class Start>
TweenHandle OwnedTweens::With(Start&& start) const {
    // The callable runs before this returns or not at all, which is why callers may capture their
    // parameters by reference and move the setters out of them.
    TweenRunner* r = Runner();
    return r ? start(*r) : TweenHandle{};
}

TweenHandle OwnedTweens::Float(Tracked* target, float from, float to, float duration, FloatSetter set) const {
    return With([&](TweenRunner& r) { return r.TweenFloat(&owner_, target, from, to, duration, std::move(set)); });
}

// Unlike the overload with a fixed start, this one follows changes made during a delay: if the
// value goes from 1 to 3 while the tween waits, it starts from 3.
TweenHandle OwnedTweens::Float(Tracked* target, FloatGetter get, float to, float duration, FloatSetter set) const {
    return With([&](TweenRunner& r) {
        return r.TweenFloat(&owner_, target, std::move(get), to, duration, std::move(set));
    });
}

TweenHandle OwnedTweens::Vector2(Tracked* target, Vec2 from, Vec2 to, float duration, Vec2Setter set) const {
    return With([&](TweenRunner& r) { return r.TweenVec2(&owner_, target, from, to, duration, std::move(set)); });
}

TweenHandle OwnedTweens::Vector2(Tracked* target, Vec2Getter get, Vec2 to, float duration, Vec2Setter set,
                                 uint8_t channels) const {
    return With([&](TweenRunner& r) {
        return r.TweenVec2(&owner_, target, std::move(get), to, duration, std::move(set), channels);
    });
}

TweenHandle OwnedTweens::Vector3(Tracked* target, Vec3 from, Vec3 to, float duration, Vec3Setter set) const {
    return With([&](TweenRunner& r) { return r.TweenVec3(&owner_, target, from, to, duration, std::move(set)); });
}

TweenHandle OwnedTweens::Vector3(Tracked* target, Vec3Getter get, Vec3 to, float duration, Vec3Setter set,
                                 uint8_t channels) const {
    return With([&](TweenRunner& r) {
        return r.TweenVec3(&owner_, target, std::move(get), to, duration, std::move(set), channels);
    });
}

TweenHandle OwnedTweens::Colour(Tracked* target, Color from, Color to, float duration, ColorSetter set) const {
    return With([&](TweenRunner& r) { return r.TweenColor(&owner_, target, from, to, duration, std::move(set)); });
}

TweenHandle OwnedTweens::Colour(Tracked* target, ColorGetter get, Color to, float duration, ColorSetter set,
                                uint8_t channels) const {
    return With([&](TweenRunner& r) {
        return r.TweenColor(&owner_, target, std::move(get), to, duration, std::move(set), channels);
    });
}

TweenHandle OwnedTweens::Alpha(Tracked* target, ColorGetter get, float to, float duration, ColorSetter set) const {
    // The zeros are placeholders that the mask keeps out of the result: fading (1, 0.5, 0, 1) to
    // 0.25 ends at (1, 0.5, 0, 0.25).
    return Colour(target, std::move(get), Color{0, 0, 0, to}, duration, std::move(set), Channels::A);
}

TweenHandle OwnedTweens::Move(GameObject& object, Vec3 to, float duration, uint8_t channels) const {
    // The getter and setter hold this pointer for as long as the tween lives. Passing the object
    // as target is what ends the tween when the object goes, so the two must stay paired.
    Transform* t = &object.GetTransform();
    return With([&](TweenRunner& r) {
        return r.TweenVec3(
            &owner_, &object, [t] { return t->LocalPosition(); }, to, duration,
            [t](Vec3 v) { t->SetLocalPosition(v); }, channels);
    });
}

TweenHandle OwnedTweens::LocalMove(GameObject& object, Vec3 to, float duration) const {
    return Move(object, to, duration, Channels::All);
}

TweenHandle OwnedTweens::LocalMoveX(GameObject& object, float to, float duration) const {
    // Only x is animated, so this can run together with a LocalMoveY on the same object: targets
    // of 5 and 3 end at (5, 3) with z untouched.
    return Move(object, {to, 0, 0}, duration, Channels::X);
}

TweenHandle OwnedTweens::LocalMoveY(GameObject& object, float to, float duration) const {
    return Move(object, {0, to, 0}, duration, Channels::Y);
}

TweenHandle OwnedTweens::Scale(GameObject& object, Vec3 to, float duration) const {
    Transform* t = &object.GetTransform();
    return With([&](TweenRunner& r) {
        return r.TweenVec3(
            &owner_, &object, [t] { return t->LocalScale(); }, to, duration, [t](Vec3 v) { t->SetLocalScale(v); });
    });
}

TweenHandle OwnedTweens::Scale(GameObject& object, float to, float duration) const {
    return Scale(object, Vec3{to, to, to}, duration);
}

TweenHandle OwnedTweens::PunchScale(GameObject& object, Vec3 punch, float duration, int vibrato,
                                    float elasticity) const {
    // The swing returns to the scale read at its start. A punch started while an earlier one has
    // the scale at 1.1 therefore comes to rest at 1.1, not at the earlier 1.
    Transform* t = &object.GetTransform();
    return With([&](TweenRunner& r) {
        return r.PunchVec3(
            &owner_, &object, [t] { return t->LocalScale(); }, punch, duration, vibrato, elasticity,
            [t](Vec3 v) { t->SetLocalScale(v); });
    });
}

TweenHandle OwnedTweens::PunchPosition(GameObject& object, Vec3 punch, float duration, int vibrato,
                                       float elasticity) const {
    Transform* t = &object.GetTransform();
    return With([&](TweenRunner& r) {
        return r.PunchVec3(
            &owner_, &object, [t] { return t->LocalPosition(); }, punch, duration, vibrato, elasticity,
            [t](Vec3 v) { t->SetLocalPosition(v); });
    });
}

int KillTweensOf(const Tracked* target, bool complete) {
    TweenRunner* r = RunnerOfTarget(target);
    // Selects by target alone, so it also reaches tweens that other components started on it.
    return r ? r->KillTweensOf(target, complete) : 0;
}

int PauseTweensOf(const Tracked* target) {
    TweenRunner* r = RunnerOfTarget(target);
    return r ? r->PauseTweensOf(target) : 0;
}

int PlayTweensOf(const Tracked* target) {
    TweenRunner* r = RunnerOfTarget(target);
    return r ? r->PlayTweensOf(target) : 0;
}

bool IsTweening(const Tracked* target) {
    TweenRunner* r = RunnerOfTarget(target);
    return r && r->IsTweening(target);
}

// The runner is tested first because an empty handle has none to call; the result is then false,
// as for a tween that has already ended.
bool Kill(TweenHandle handle, bool complete) { return handle.Runner() && handle.Runner()->Kill(handle, complete); }

bool IsActive(TweenHandle handle) { return handle.IsActive(); }

}  // namespace lf
