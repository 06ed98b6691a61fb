// Owns every engine object and component: creation, copies of templates, activation in the
// hierarchy, the per-frame steps of components, and removal at the end of the frame.
// Objects live in scenes; a scene that is not live (being loaded, or the hidden scene of
// templates) keeps its objects inactive in the hierarchy whatever their own activation.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace lf {

class Engine;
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
    World(TaskScheduler& tasks, InvokeScheduler& invokes);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void SetEngine(Engine* engine) { engine_ = engine; }
    Engine* GetEngine() const { return engine_; }
    TaskScheduler& Tasks() { return tasks_; }
    InvokeScheduler& Invokes() { return invokes_; }

    // --- objects
    // A new object under `parent`, or a root of `scene` (-1: the active scene).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr, int scene = -1);
    // A copy of `original` and everything under it. References between objects inside the
    // copied tree point into the copy; references outside it are kept.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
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
            if (o->destroyPending_ || o->scene_ == templateScene_) continue;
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
    size_t ObjectCount() const { return objects_.size(); }

    // --- frame steps
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroyed();
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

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
    void SetSceneRecursive(GameObject& object, int scene);
    bool ParentActive(const GameObject& object) const;
    void MarkDestroy(GameObject& object);
    void RemoveNow(GameObject& object);
    void EndComponent(Component& c, bool runOnDestroy);
    void AddBehaviour(Component& c);
    void RemoveBehaviour(Component& c);
    void CompactBehaviours();
    std::vector<GameObject*>* RootList(int scene);

    TaskScheduler& tasks_;
    InvokeScheduler& invokes_;
    Engine* engine_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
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
};

}  // namespace lf
