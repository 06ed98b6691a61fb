// The object pool, keyed by template object: spawned objects are reused first in, first out
// instead of being created and destroyed during play (notes, effects, judgement popups).
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/vec.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/ref.h"

class SimplePool {
public:
    // Initial queue capacity of a pool created on demand by a spawn.
    static constexpr int DEFAULT_POOL_SIZE = 3;

    // The pool of one template: the template it clones and the objects waiting for reuse.
    class Pool : public std::enable_shared_from_this<Pool> {
    public:
        Pool(lf::GameObject* prefab, int initialQty);

        // An object from the queue (or a new clone when it is empty), placed at pos/rot and
        // then (de)activated. Null only if the template no longer exists.
        lf::GameObject* Spawn(lf::Vec3 pos, lf::Quat rot, bool isActive);
        // Deactivates an active object, ends the work aimed at it and at everything under it
        // (tweens that other components started on it), and queues it; an inactive one is left
        // alone.
        void Despawn(lf::GameObject& obj);

        // Takes `obj` out of the queue when it waits there (it stays inactive); false otherwise.
        bool Reclaim(const lf::GameObject& obj);

        lf::GameObject* Template() const { return prefab_.Get(); }
        // Objects in the queue, including any destroyed while waiting (dropped on spawn).
        int Count() const { return static_cast<int>(count_); }
        // Objects the pool has made (cloned from its template) so far.
        int Made() const { return made_; }

    private:
        friend class SimplePool;
        lf::GameObject* Clone(lf::Vec3 pos, lf::Quat rot);
        void Reserve(size_t capacity);
        void Enqueue(lf::GameObject* obj);
        lf::GameObject* Dequeue();  // the oldest queued object, or null if it was destroyed
        void DestroyQueued();

        lf::Ref<lf::GameObject> prefab_;
        // First in, first out, as a ring over `inactive` so a steady cycle never allocates.
        std::vector<lf::Ref<lf::GameObject>> inactive;
        size_t head_ = 0;
        size_t count_ = 0;
        int made_ = 0;
    };

    // Attached by a pool to every object it creates; the object returns to myPool.
    class PoolMember : public lf::Component {
    public:
        std::shared_ptr<Pool> myPool;
    };

    // Ensures a pool for the template (queue capacity qty); creates no object.
    static void Init(lf::GameObject* prefab, int qty = DEFAULT_POOL_SIZE);

    // An object from the template's pool, placed at pos/rot, then (de)activated.
    static lf::GameObject* Spawn(lf::GameObject* prefab, lf::Vec3 pos, lf::Quat rot, bool isActive = true);
    static lf::GameObject* Spawn(lf::GameObject* prefab) { return Spawn(prefab, lf::Vec3{}, lf::Quat::Identity(), true); }

    // The same for a component template: the pool is keyed by the object that carries it, and
    // the result is the spawned object's T.
    template <class T>
    static T* Spawn(T* prefab, lf::Vec3 pos, lf::Quat rot, bool isActive = true) {
        if (!prefab) return nullptr;
        lf::GameObject* obj = Spawn(&prefab->Object(), pos, rot, isActive);
        return obj ? obj->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* Spawn(T* prefab) {
        return Spawn<T>(prefab, lf::Vec3{}, lf::Quat::Identity(), true);
    }

    // Returns an object to its pool (see Pool::Despawn); an object that no pool created is
    // destroyed. Null and objects already being destroyed are ignored.
    static void Despawn(lf::GameObject* obj);

    // Takes an object that waits in its pool out of the queue, for a holder that re-activates it
    // itself; false when it is not queued (or no pool made it).
    static bool Reclaim(lf::GameObject* obj);

    // Creates qty pooled objects in advance (inactive, queued in creation order).
    static std::vector<lf::GameObject*> Preload(lf::GameObject* prefab, int qty = 1);

    // Objects waiting in the template's pool; 0 without a pool.
    static int GetStackCount(lf::GameObject* prefab);

    // Every pool of the run whose template still exists: its template's name, the objects it has
    // made and those waiting in it (what a long run must keep flat once its pools are filled).
    struct Census {
        std::string name;
        int made = 0;
        int waiting = 0;
    };
    static std::vector<Census> Counts();

    // Destroys the waiting objects of one template and forgets its pool.
    static void ClearAllPoolType(lf::GameObject* prefab);
    // Forgets every pool; the objects waiting in them are not destroyed.
    static void ClearPool();

private:
    using PoolMap = std::unordered_map<const lf::GameObject*, std::shared_ptr<Pool>>;

    // The pools of the current run (null until first created): run state of its world, so
    // each run starts without them.
    struct RunPools;
    static std::unique_ptr<PoolMap>& Pools();
    static PoolMap& EnsurePools();
    static Pool* Find(const lf::GameObject* prefab);
};
