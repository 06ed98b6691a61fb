// One run's world: every engine object and component (creation, copies of templates,
// activation in the hierarchy, the per-frame steps, removal at the end of the frame), the clock
// and schedulers its components reach through their object, the run's services and run state,
// the one operation that ends a component's work (EndWorkOf), and the end of work aimed at an
// object when it goes (EndWorkAimedAt).
// Destroyed means gone at once: from a Destroy on, every Ref to the object or component (and to
// everything under a destroyed object) reads absent, relays and listeners skip it, and the work
// it owns or that is aimed at it has ended; only its removal at the end of the frame (OnDisable,
// then OnDestroy) still sees it.
// Objects live in scenes; a scene that is not live (being loaded, or the hidden scene of
// templates) keeps its objects inactive in the hierarchy whatever their own activation.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/object/aimed_work.h"
#include "engine/object/component.h"
#include "engine/object/component_copier.h"
#include "engine/object/game_object.h"
#include "engine/object/type_slot.h"
#include "engine/task/owned_work.h"

namespace lf {

class GameClock;
class TaskScheduler;
class InvokeScheduler;

struct SceneInfo {
    int handle = -1;
    std::string name;
    int buildIndex = -1;
    bool live = false;
    std::vector<GameObject*> roots;
};

class World {
public:
    // The tasks and delayed calls are registered as owned work; further schedulers (tweens)
    // join with Work().Add.
    World(GameClock& clock, TaskScheduler& tasks, InvokeScheduler& invokes);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The newest world alive on this thread. Only for the game's static accessors (single
    // instances, the object pool, the play context), which are called without an object at
    // hand; components reach their world through their object.
    static World* Current();

    GameClock& Clock() { return clock_; }
    const GameClock& Clock() const { return clock_; }
    TaskScheduler& Tasks() { return tasks_; }
    InvokeScheduler& Invokes() { return invokes_; }
    OwnedWork& Work() { return work_; }

    // Ends everything `component` owns (tasks, delayed calls, tweens) without running any of
    // it. Every way a component stops goes through here: its object deactivated or inactive in
    // the hierarchy, it or its object destroyed, its scene unloaded.
    void EndWorkOf(Component& component);

    // Schedulers of work aimed at objects (the tweens) join here; see aimed_work.h.
    void AddAimedWork(AimedWork& scheduler) { aimed_.push_back(&scheduler); }
    // Ends, running nothing of it, the work aimed at `object`, at its components and at
    // everything under it, whatever their activation (an object returned to its pool). The
    // world does the same by itself whenever an object stops being active in the hierarchy or is
    // destroyed.
    void EndWorkAimedAt(GameObject& object);

    // --- services: the run's subsystems, given by the program that composes the run
    template <class T>
    void Provide(T* service) {
        const size_t slot = TypeSlot<T>();
        if (services_.size() <= slot) services_.resize(slot + 1, nullptr);
        services_[slot] = service;
    }
    // The service of type T, or null when the run has none.
    template <class T>
    T* Get() const {
        const size_t slot = TypeSlot<T>();
        return slot < services_.size() ? static_cast<T*>(services_[slot]) : nullptr;
    }

    // --- run state: one T per world, made on first use and destroyed with the world, after
    // its objects (so components may still use it in their last steps)
    template <class T>
    T& State() {
        const size_t slot = TypeSlot<T>();
        if (states_.size() <= slot) states_.resize(slot + 1);
        if (!states_[slot]) {
            states_[slot] = StatePtr(new T(), StateDeleter{[](void* p) { delete static_cast<T*>(p); }});
            stateOrder_.push_back(slot);
        }
        return *static_cast<T*>(states_[slot].get());
    }

    // --- the end of the run
    // Asks the program to end with `exitCode` (the first request's code stays); components
    // hear OnApplicationQuit once.
    void Quit(int exitCode = 0);
    bool QuitRequested() const { return quitRequested_; }
    int ExitCode() const { return exitCode_; }

    // Makes the copies of components when templates are copied (the data layer's registry).
    void SetComponentCopier(const ComponentCopier* copier) { copier_ = copier; }

    // --- objects
    // A new object under `parent`, or a root of `scene` (-1: the active scene).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr, int scene = -1);
    // A copy of `original` and everything under it. References between objects inside the
    // copied tree point into the copy; references outside it are kept.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
    // Gone at once (see above); removed at the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Removes at once (scene unloads); game code uses Destroy.
    void DestroyImmediate(GameObject* object);
    void DontDestroyOnLoad(GameObject* object);
    // Moves a root object (and everything under it) to another scene.
    void MoveToScene(GameObject* root, int scene);

    // While a batch is open, Awake and OnEnable wait; closing the last batch runs them, in
    // creation order, once every object of the batch exists and is set up.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    // --- scenes
    int CreateScene(std::string name, int buildIndex, bool live);
    void SetSceneLive(int handle, bool live);
    void UnloadScene(int handle);
    SceneInfo* GetScene(int handle);
    int ActiveScene() const { return activeScene_; }
    void SetActiveScene(int handle) { activeScene_ = handle; }
    int PersistentScene() const { return persistentScene_; }
    int TemplateScene() const { return templateScene_; }
    std::vector<int> LoadedScenes() const;  // live scenes other than the persistent one

    // --- queries (not for the frame path)
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (!o || o->destroyPending_ || o->scene_ == templateScene_) continue;
            if (!includeInactive && !o->activeInHierarchy_) continue;
            o->GetComponents<T>(out);
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    GameObject* Find(std::string_view path) const;  // "/Root/Child" in live scenes
    size_t ObjectCount() const { return objects_.size() - objectHoles_; }

    // --- frame steps
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroyed();
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Something of `object` that caches of its hierarchy depend on changed (a canvas became a
    // root of its own, say): its subtree stamp and those of the objects above it move on.
    // Changes the world sees itself (hierarchy, activation, components) do this already.
    void MarkStructureChanged(GameObject& object);

    // --- used by GameObject, Component and Transform
    void OnActiveSelfChanged(GameObject& object);
    void OnComponentAttached(GameObject& object, Component& component);
    void OnComponentEnabledChanged(Component& component);
    void Reparent(GameObject& object, GameObject* parent, bool worldPositionStays);
    int RootIndex(const GameObject& object) const;
    void SetRootIndex(GameObject& object, int index);

private:
    void Refresh(GameObject& object);
    void RefreshComponent(Component& c);
    // A component was added to the object, destroyed or removed.
    void ComponentsChanged(GameObject& object);
    void SetSceneRecursive(GameObject& object, int scene);
    bool ParentActive(const GameObject& object) const;
    void MarkDestroy(GameObject& object);
    void RemoveNow(GameObject& object) { RemoveTrees({&object}); }
    // Removes each of `tops` with everything under it, in order, then takes them all out of
    // their parents' and scenes' lists and frees them in one pass: removing many objects at once
    // (a scene unloaded, a pool emptied, the run's end) costs in proportion to what is removed.
    void RemoveTrees(const std::vector<GameObject*>& tops);
    void EndComponent(Component& c, bool runOnDestroy);
    void Retire(Component& c);
    void EndAimedAt(GameObject& object);
    void EndAimedAt(Component& c);
    void AddBehaviour(Component& c);
    void RemoveBehaviour(Component& c);
    void CompactBehaviours();
    std::vector<GameObject*>* RootList(int scene);

    struct StateDeleter {
        void (*free)(void*) = nullptr;
        void operator()(void* p) const {
            if (free) free(p);
        }
    };
    using StatePtr = std::unique_ptr<void, StateDeleter>;

    GameClock& clock_;
    TaskScheduler& tasks_;
    InvokeScheduler& invokes_;
    OwnedWork work_;
    std::vector<AimedWork*> aimed_;
    const ComponentCopier* copier_ = nullptr;
    std::vector<void*> services_;
    std::vector<StatePtr> states_;
    std::vector<size_t> stateOrder_;
    bool quitRequested_ = false;
    bool quitSent_ = false;
    int exitCode_ = 0;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null where one was freed
    size_t objectHoles_ = 0;
    std::vector<SceneInfo> scenes_;
    int activeScene_ = -1;
    int persistentScene_ = -1;
    int templateScene_ = -1;
    int nextSceneHandle_ = 0;
    int batchDepth_ = 0;
    std::vector<GameObject*> batchObjects_;
    std::vector<Component*> behaviours_;  // enabled components, in enable order; null = removed
    bool behavioursDirty_ = false;
    std::vector<std::vector<GameObject*>> refreshScratch_;
    size_t refreshDepth_ = 0;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    bool shuttingDown_ = false;
    uint64_t lastStamp_ = 0;
};

}  // namespace lf
