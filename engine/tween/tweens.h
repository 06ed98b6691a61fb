// The tweens game code starts, on the runner of the target's engine: any value through a
// setter (a label's count, an image's fill, a rectangle's width, an alpha group's opacity, a
// colour), and an object's local position and scale. Each returns a handle for chained
// settings (delay, ease, real time, loops, callbacks). Timing and lifetime: see TweenRunner.
#pragma once
#include "engine/object/game_object.h"
#include "engine/tween/tween_runner.h"

namespace lf {

// The tween runner of the engine `target` belongs to (the current engine for null).
TweenRunner& TweenRunnerOf(const Tracked* target);

// --- values through a setter; `target` owns the tween (kill, pause, lifetime)
TweenHandle TweenFloat(Tracked* target, float from, float to, float duration, FloatSetter set);
TweenHandle TweenFloat(Tracked* target, FloatGetter get, float to, float duration, FloatSetter set);
TweenHandle TweenVec2(Tracked* target, Vec2 from, Vec2 to, float duration, Vec2Setter set);
TweenHandle TweenVec2(Tracked* target, Vec2Getter get, Vec2 to, float duration, Vec2Setter set,
                      uint8_t channels = Channels::All);
TweenHandle TweenVec3(Tracked* target, Vec3 from, Vec3 to, float duration, Vec3Setter set);
TweenHandle TweenVec3(Tracked* target, Vec3Getter get, Vec3 to, float duration, Vec3Setter set,
                      uint8_t channels = Channels::All);
TweenHandle TweenColor(Tracked* target, Color from, Color to, float duration, ColorSetter set);
TweenHandle TweenColor(Tracked* target, ColorGetter get, Color to, float duration, ColorSetter set,
                       uint8_t channels = Channels::All);
// Only the alpha of a colour, from its value when the tween starts; r, g and b are kept.
TweenHandle TweenAlpha(Tracked* target, ColorGetter get, float to, float duration, ColorSetter set);

// --- an object's transform; the object is the target
TweenHandle LocalMove(GameObject& object, Vec3 to, float duration);
TweenHandle LocalMoveX(GameObject& object, float to, float duration);
TweenHandle LocalMoveY(GameObject& object, float to, float duration);
TweenHandle Scale(GameObject& object, Vec3 to, float duration);
TweenHandle Scale(GameObject& object, float to, float duration);  // every axis to `to`
// Swings the local scale out by `punch` and back `vibrato` times, `elasticity` (0 to 1) of
// each swing going back past the start; ends exactly at the scale it started from.
TweenHandle PunchScale(GameObject& object, Vec3 punch, float duration, int vibrato, float elasticity);
TweenHandle PunchPosition(GameObject& object, Vec3 punch, float duration, int vibrato, float elasticity);

// --- by target or handle
int KillTweensOf(const Tracked* target, bool complete = false);
int PauseTweensOf(const Tracked* target);
int PlayTweensOf(const Tracked* target);
bool IsTweening(const Tracked* target);
bool Kill(TweenHandle handle, bool complete = false);
bool IsActive(TweenHandle handle);

}  // namespace lf
