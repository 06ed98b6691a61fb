#include "engine/tween/tweens.h"

#include <cassert>

#include "engine/app/engine.h"
#include "engine/object/component.h"
#include "engine/object/world.h"

namespace lf {

TweenRunner& TweenRunnerOf(const Tracked* target) {
    Engine* engine = nullptr;
    if (auto* object = dynamic_cast<const GameObject*>(target)) engine = object->GetWorld().GetEngine();
    else if (auto* component = dynamic_cast<const Component*>(target)) engine = component->GetWorld().GetEngine();
    if (!engine) engine = Engine::Current();
    assert(engine && "a tween needs an engine");
    return engine->Tweens();
}

TweenHandle TweenFloat(Tracked* target, float from, float to, float duration, FloatSetter set) {
    return TweenRunnerOf(target).TweenFloat(target, from, to, duration, std::move(set));
}

TweenHandle TweenFloat(Tracked* target, FloatGetter get, float to, float duration, FloatSetter set) {
    return TweenRunnerOf(target).TweenFloat(target, std::move(get), to, duration, std::move(set));
}

TweenHandle TweenVec2(Tracked* target, Vec2 from, Vec2 to, float duration, Vec2Setter set) {
    return TweenRunnerOf(target).TweenVec2(target, from, to, duration, std::move(set));
}

TweenHandle TweenVec2(Tracked* target, Vec2Getter get, Vec2 to, float duration, Vec2Setter set, uint8_t channels) {
    return TweenRunnerOf(target).TweenVec2(target, std::move(get), to, duration, std::move(set), channels);
}

TweenHandle TweenVec3(Tracked* target, Vec3 from, Vec3 to, float duration, Vec3Setter set) {
    return TweenRunnerOf(target).TweenVec3(target, from, to, duration, std::move(set));
}

TweenHandle TweenVec3(Tracked* target, Vec3Getter get, Vec3 to, float duration, Vec3Setter set, uint8_t channels) {
    return TweenRunnerOf(target).TweenVec3(target, std::move(get), to, duration, std::move(set), channels);
}

TweenHandle TweenColor(Tracked* target, Color from, Color to, float duration, ColorSetter set) {
    return TweenRunnerOf(target).TweenColor(target, from, to, duration, std::move(set));
}

TweenHandle TweenColor(Tracked* target, ColorGetter get, Color to, float duration, ColorSetter set,
                       uint8_t channels) {
    return TweenRunnerOf(target).TweenColor(target, std::move(get), to, duration, std::move(set), channels);
}

TweenHandle TweenAlpha(Tracked* target, ColorGetter get, float to, float duration, ColorSetter set) {
    return TweenColor(target, std::move(get), Color{0, 0, 0, to}, duration, std::move(set), Channels::A);
}

namespace {
TweenHandle MoveChannels(GameObject& object, Vec3 to, float duration, uint8_t channels) {
    Transform* t = &object.GetTransform();
    return TweenRunnerOf(&object).TweenVec3(
        &object, [t] { return t->LocalPosition(); }, to, duration, [t](Vec3 v) { t->SetLocalPosition(v); },
        channels);
}
}  // namespace

TweenHandle LocalMove(GameObject& object, Vec3 to, float duration) {
    return MoveChannels(object, to, duration, Channels::All);
}

TweenHandle LocalMoveX(GameObject& object, float to, float duration) {
    return MoveChannels(object, {to, 0, 0}, duration, Channels::X);
}

TweenHandle LocalMoveY(GameObject& object, float to, float duration) {
    return MoveChannels(object, {0, to, 0}, duration, Channels::Y);
}

TweenHandle Scale(GameObject& object, Vec3 to, float duration) {
    Transform* t = &object.GetTransform();
    return TweenRunnerOf(&object).TweenVec3(
        &object, [t] { return t->LocalScale(); }, to, duration, [t](Vec3 v) { t->SetLocalScale(v); });
}

TweenHandle Scale(GameObject& object, float to, float duration) { return Scale(object, Vec3{to, to, to}, duration); }

TweenHandle PunchScale(GameObject& object, Vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* t = &object.GetTransform();
    return TweenRunnerOf(&object).PunchVec3(
        &object, [t] { return t->LocalScale(); }, punch, duration, vibrato, elasticity,
        [t](Vec3 v) { t->SetLocalScale(v); });
}

TweenHandle PunchPosition(GameObject& object, Vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* t = &object.GetTransform();
    return TweenRunnerOf(&object).PunchVec3(
        &object, [t] { return t->LocalPosition(); }, punch, duration, vibrato, elasticity,
        [t](Vec3 v) { t->SetLocalPosition(v); });
}

int KillTweensOf(const Tracked* target, bool complete) {
    return target ? TweenRunnerOf(target).KillTweensOf(target, complete) : 0;
}

int PauseTweensOf(const Tracked* target) { return target ? TweenRunnerOf(target).PauseTweensOf(target) : 0; }

int PlayTweensOf(const Tracked* target) { return target ? TweenRunnerOf(target).PlayTweensOf(target) : 0; }

bool IsTweening(const Tracked* target) { return target && TweenRunnerOf(target).IsTweening(target); }

bool Kill(TweenHandle handle, bool complete) { return handle.Runner() && handle.Runner()->Kill(handle, complete); }

bool IsActive(TweenHandle handle) { return handle.IsActive(); }

}  // namespace lf
