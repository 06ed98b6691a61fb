// A component gives an engine object behaviour. Its steps, run by the engine:
//   Awake        once, when its object is first active in the hierarchy (after every
//                object of a scene or copied template has been created and set up);
//   OnEnable     each time it becomes enabled on an active object;
//   Start        once, before its first Update (on the next frame's update step);
//   Update       every frame, in the order components were enabled;
//   LateUpdate   every frame, after tasks and delayed calls;
//   OnDisable    each time it stops being enabled on an active object (and before OnDestroy);
//   OnDestroy    when it or its object is destroyed, at the end of the frame (only if awoken).
// The component owns the tasks, delayed calls and tweens it starts. Deactivating its object (or
// a parent), destroying it or its object, or unloading its scene ends all of them at once,
// without running them. A Destroy makes it gone at once: its Refs read absent, relays and
// listeners skip it, tweens aimed at it end, and none of its steps run (only the OnDisable and
// OnDestroy of its removal, at the end of the frame). It reaches the clock, the schedulers and
// the world's services through its object.
#pragma once
#include <functional>
#include <string_view>

#include "engine/object/component_kind.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"
#include "engine/task/task.h"
#include "engine/time/game_clock.h"
#include "engine/task/work_owner.h"

namespace lf {

class BoxCollider2D;
class GameClock;

class Component : public Tracked, public WorkOwner {
public:
    Component() = default;
    ~Component() override;

    GameObject& Object() const { return *object_; }
    Transform& GetTransform() const { return object_->GetTransform(); }
    World& GetWorld() const { return object_->GetWorld(); }
    const GameClock& Clock() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled on an active object and not destroyed: what the engine's steps, triggers, drawing
    // and the pointer see.
    bool IsActiveAndEnabled() const { return enabledState_ && !retired_; }
    // Whether work started now would be kept: on an object active in the hierarchy, not retired.
    bool CanOwnWork() const;

    // Timed tasks, owned by this component's object.
    TaskHandle StartTask(Task task);
    void StopTask(TaskHandle handle);
    void StopAllTasks();
    bool IsTaskRunning(TaskHandle handle) const;

    WaitFor Wait(double seconds) const { return WaitGame(seconds); }
    WaitFor WaitRealtime(double seconds) const { return lf::WaitRealtime(seconds); }
    WaitFor WaitPlaytime(double seconds) const { return lf::WaitPlaytime(seconds); }
    WaitFor NextFrame() const { return WaitNextFrame(); }
    WaitFor EndOfFrame() const { return WaitEndOfFrame(); }

    // Delayed calls by name, on the game clock (or another time line: play time holds while
    // play is paused).
    void Invoke(std::string_view name, double delay, std::function<void()> fn, TimeLine line = TimeLine::Game);
    void InvokeRepeating(std::string_view name, double delay, double rate, std::function<void()> fn,
                         TimeLine line = TimeLine::Game);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // The indexed kinds this component is (see component_kind.h), read once when it is attached.
    virtual KindMask Kinds() const { return 0; }

    // Engine steps; see the list above.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(BoxCollider2D& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    friend class GameObject;

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;  // OnEnable has run and OnDisable not since
    bool started_ = false;
    bool destroyPending_ = false;
    bool retired_ = false;  // destroyed (it or its object): nothing of it runs but its removal
    int behaviourSlot_ = -1;
};

}  // namespace lf
