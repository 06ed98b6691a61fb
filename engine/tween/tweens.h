// The tweens game code starts: always from a component, which owns them, on the runner of its
// world. `Tween(*this)` gives the starters: any value through a setter (a label's count, an
// image's fill, a rectangle's width, an alpha group's opacity, a colour) and an object's local
// position and scale. Each returns a handle for chained settings (delay, ease, real time, loops,
// callbacks). The owner's end (deactivated, destroyed, its scene gone) ends them without their
// callbacks; so does the target's going (its object deactivated, or the target destroyed), at
// that moment. Timing: see TweenRunner.
//
//   lf::Tween(*this).LocalMoveY(*root, 0, 0.3f).SetUpdate(true).OnComplete([this] { Shown(); });
#pragma once
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/tween/tween_runner.h"

namespace lf {

class World;

// The tween runner of a world; null when the run has none.
TweenRunner* TweenRunnerOf(World& world);

class OwnedTweens {
public:
    explicit OwnedTweens(Component& owner);

    // --- values through a setter
    TweenHandle Float(Tracked* target, float from, float to, float duration, FloatSetter set) const;
    TweenHandle Float(Tracked* target, FloatGetter get, float to, float duration, FloatSetter set) const;
    TweenHandle Vector2(Tracked* target, Vec2 from, Vec2 to, float duration, Vec2Setter set) const;
    TweenHandle Vector2(Tracked* target, Vec2Getter get, Vec2 to, float duration, Vec2Setter set,
                        uint8_t channels = Channels::All) const;
    TweenHandle Vector3(Tracked* target, Vec3 from, Vec3 to, float duration, Vec3Setter set) const;
    TweenHandle Vector3(Tracked* target, Vec3Getter get, Vec3 to, float duration, Vec3Setter set,
                        uint8_t channels = Channels::All) const;
    TweenHandle Colour(Tracked* target, Color from, Color to, float duration, ColorSetter set) const;
    TweenHandle Colour(Tracked* target, ColorGetter get, Color to, float duration, ColorSetter set,
                       uint8_t channels = Channels::All) const;
    // Only the alpha of a colour, from its value when the tween starts; r, g and b are kept.
    TweenHandle Alpha(Tracked* target, ColorGetter get, float to, float duration, ColorSetter set) const;

    // --- an object's transform; the object is the target
    TweenHandle LocalMove(GameObject& object, Vec3 to, float duration) const;
    TweenHandle LocalMoveX(GameObject& object, float to, float duration) const;
    TweenHandle LocalMoveY(GameObject& object, float to, float duration) const;
    TweenHandle Scale(GameObject& object, Vec3 to, float duration) const;
    TweenHandle Scale(GameObject& object, float to, float duration) const;  // every axis to `to`
    // Swings the local scale out by `punch` and back `vibrato` times, `elasticity` (0 to 1) of
    // each swing going back past the start; ends exactly at the scale it started from.
    TweenHandle PunchScale(GameObject& object, Vec3 punch, float duration, int vibrato, float elasticity) const;
    TweenHandle PunchPosition(GameObject& object, Vec3 punch, float duration, int vibrato, float elasticity) const;

private:
    // The runner, when the owner can own work now (active, not destroyed); else null and the
    // starters start nothing (an empty handle, on which every setting does nothing).
    TweenRunner* Runner() const;
    // `start(runner)` when there is a runner to start on; an empty handle otherwise.
    template <class Start>
    TweenHandle With(Start&& start) const;
    TweenHandle Move(GameObject& object, Vec3 to, float duration, uint8_t channels) const;

    Component& owner_;
};

inline OwnedTweens Tween(Component& owner) { return OwnedTweens(owner); }

// --- by target (whoever owns the tweens) or handle
int KillTweensOf(const Tracked* target, bool complete = false);
int PauseTweensOf(const Tracked* target);
int PlayTweensOf(const Tracked* target);
bool IsTweening(const Tracked* target);
bool Kill(TweenHandle handle, bool complete = false);
bool IsActive(TweenHandle handle);

}  // namespace lf
