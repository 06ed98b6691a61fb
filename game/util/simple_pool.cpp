#include "game/util/simple_pool.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/object/world.h"

using lf::GameObject;

// ---------------------------------------------------------------- Pool

SimplePool::Pool::Pool(GameObject* prefab, int initialQty) : prefab_(prefab) {
    Reserve(initialQty > 0 ? static_cast<size_t>(initialQty) : 0);
}

GameObject* SimplePool::Pool::Spawn(lf::Vec3 pos, lf::Quat rot, bool isActive) {
    GameObject* obj = nullptr;
    while (!obj) {
        if (count_ == 0) {
            obj = Clone(pos, rot);
            if (!obj) return nullptr;
            break;
        }
        obj = Dequeue();  // objects destroyed while waiting are dropped
    }
    // Placement always comes before activation, so OnEnable sees the new place.
    obj->GetTransform().SetPosition(pos);
    obj->GetTransform().SetRotation(rot);
    obj->SetActive(isActive);
    return obj;
}

void SimplePool::Pool::Despawn(GameObject& obj) {
    if (!obj.ActiveSelf()) return;  // already back (or never out): never queued twice
    obj.SetActive(false);
    // Back in the pool is gone for everything aimed at it, also where the deactivation changed
    // nothing (a part hidden already, a parent hidden): no tween of this showing reaches the next.
    obj.GetWorld().EndWorkAimedAt(obj);
    Enqueue(&obj);
}

GameObject* SimplePool::Pool::Clone(lf::Vec3 pos, lf::Quat rot) {
    GameObject* prefab = prefab_.Get();
    if (!prefab) return nullptr;
    GameObject* obj = prefab->GetWorld().Instantiate(*prefab, pos, rot);
    // A copy of a pooled object already carries a (fresh) PoolMember of its own.
    auto* member = obj->GetComponent<PoolMember>();
    if (!member) member = obj->AddComponent<PoolMember>();
    member->myPool = shared_from_this();
    ++made_;
    return obj;
}

void SimplePool::Pool::Reserve(size_t capacity) {
    if (capacity <= inactive.size()) return;
    std::vector<lf::Ref<GameObject>> grown(capacity);
    for (size_t i = 0; i < count_; ++i) grown[i] = std::move(inactive[(head_ + i) % inactive.size()]);
    inactive.swap(grown);
    head_ = 0;
}

void SimplePool::Pool::Enqueue(GameObject* obj) {
    if (count_ == inactive.size()) Reserve(inactive.empty() ? DEFAULT_POOL_SIZE : inactive.size() * 2);
    inactive[(head_ + count_) % inactive.size()] = obj;
    ++count_;
}

GameObject* SimplePool::Pool::Dequeue() {
    lf::Ref<GameObject> oldest = std::move(inactive[head_]);
    head_ = (head_ + 1) % inactive.size();
    --count_;
    GameObject* obj = oldest.Get();
    return obj && !obj->IsDestroyPending() ? obj : nullptr;
}

bool SimplePool::Pool::Reclaim(const GameObject& obj) {
    const size_t n = inactive.size();
    for (size_t i = 0; i < count_; ++i) {
        if (inactive[(head_ + i) % n].Get() != &obj) continue;
        // Close the gap: the later ones move up by one, keeping their order.
        for (size_t j = i; j + 1 < count_; ++j) inactive[(head_ + j) % n] = std::move(inactive[(head_ + j + 1) % n]);
        inactive[(head_ + count_ - 1) % n] = nullptr;
        --count_;
        return true;
    }
    return false;
}

void SimplePool::Pool::DestroyQueued() {
    while (count_ > 0) {
        if (GameObject* obj = Dequeue()) obj->GetWorld().Destroy(obj);
    }
    head_ = 0;
}

// ---------------------------------------------------------------- SimplePool

// The pools hold objects of one run: they are its run state, gone with its world.
struct SimplePool::RunPools {
    std::unique_ptr<PoolMap> pools;
};

std::unique_ptr<SimplePool::PoolMap>& SimplePool::Pools() {
    if (lf::World* world = lf::World::Current()) return world->State<RunPools>().pools;
    // Outside a run there are no pools: a holder that is emptied at every use.
    thread_local std::unique_ptr<PoolMap> none;
    none.reset();
    return none;
}

SimplePool::PoolMap& SimplePool::EnsurePools() {
    auto& pools = Pools();
    if (!pools) pools = std::make_unique<PoolMap>();
    return *pools;
}

SimplePool::Pool* SimplePool::Find(const GameObject* prefab) {
    if (!prefab || !Pools()) return nullptr;
    auto it = Pools()->find(prefab);
    // An entry whose template is gone is stale (another object may now have its address).
    if (it == Pools()->end() || it->second->Template() != prefab) return nullptr;
    return it->second.get();
}

void SimplePool::Init(GameObject* prefab, int qty) {
    PoolMap& pools = EnsurePools();
    if (!prefab || Find(prefab)) return;
    pools[prefab] = std::make_shared<Pool>(prefab, qty);
}

GameObject* SimplePool::Spawn(GameObject* prefab, lf::Vec3 pos, lf::Quat rot, bool isActive) {
    Init(prefab, DEFAULT_POOL_SIZE);
    Pool* pool = Find(prefab);
    return pool ? pool->Spawn(pos, rot, isActive) : nullptr;
}

void SimplePool::Despawn(GameObject* obj) {
    if (!obj || obj->IsDestroyPending()) return;
    auto* member = obj->GetComponent<PoolMember>();
    if (!member || !member->myPool) {
        obj->GetWorld().Destroy(obj);
        return;
    }
    // Held here: the object's own OnDisable may forget the pool while it is being returned.
    std::shared_ptr<Pool> pool = member->myPool;
    pool->Despawn(*obj);
}

bool SimplePool::Reclaim(GameObject* obj) {
    if (!obj) return false;
    auto* member = obj->GetComponent<PoolMember>();
    return member && member->myPool && member->myPool->Reclaim(*obj);
}

std::vector<GameObject*> SimplePool::Preload(GameObject* prefab, int qty) {
    std::vector<GameObject*> objs;
    Init(prefab, qty);
    Pool* pool = Find(prefab);
    if (!pool || qty <= 0) return objs;
    objs.reserve(static_cast<size_t>(qty));
    for (int i = 0; i < qty; ++i) {
        if (GameObject* obj = pool->Spawn(lf::Vec3{}, lf::Quat::Identity(), false)) objs.push_back(obj);
    }
    pool->Reserve(pool->count_ + objs.size());
    for (GameObject* obj : objs) pool->Enqueue(obj);
    return objs;
}

int SimplePool::GetStackCount(GameObject* prefab) {
    EnsurePools();
    Pool* pool = Find(prefab);
    return pool ? pool->Count() : 0;
}

std::vector<SimplePool::Census> SimplePool::Counts() {
    std::vector<Census> out;
    if (!Pools()) return out;
    for (const auto& [key, pool] : *Pools()) {
        const GameObject* prefab = pool->Template();
        if (prefab != key) continue;  // its template is gone
        out.push_back({prefab->Name(), pool->Made(), pool->Count()});
    }
    // By name, whatever the map's order, so that two snapshots compare.
    std::sort(out.begin(), out.end(), [](const Census& a, const Census& b) {
        return a.name != b.name ? a.name < b.name : a.made < b.made;
    });
    return out;
}

void SimplePool::ClearAllPoolType(GameObject* prefab) {
    if (!prefab) return;
    if (!Pools()) {
        lf::Log::Info("pool null");
        Pools() = std::make_unique<PoolMap>();
    }
    PoolMap& pools = *Pools();
    auto it = pools.find(prefab);
    if (it == pools.end()) {
        lf::Log::Info("not ct,eturn");
        return;
    }
    std::shared_ptr<Pool> pool = std::move(it->second);
    pools.erase(it);
    pool->DestroyQueued();
}

void SimplePool::ClearPool() {
    if (Pools()) Pools()->clear();
}
