/*
 * Owns the objects of a run and decides when their components wake, run and end. A change of
 * parent, scene or activation leads to Refresh, which recomputes activeInHierarchy_ down a subtree
 * and passes components to RefreshComponent; that one runs Awake, OnEnable and OnDisable and keeps
 * behaviours_, the list the Run and Send steps walk. An open batch holds waking back until
 * EndBatch. Destroy marks and queues, and FlushDestroyed removes later; unloading a scene,
 * DestroyImmediate and the destructor go straight to RemoveTrees. Component steps may call back
 * into the world, so lists are copied, swapped or indexed and flags are set before the call they
 * guard.
 */
#include "engine/object/world.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "engine/log/log.h"
#include "engine/task/invoke_scheduler.h"
#include "engine/task/task_scheduler.h"

namespace lf {
namespace {
// The worlds alive on this thread, oldest first.
thread_local std::vector<World*> tLiveWorlds;
}  // namespace

// Worlds may overlap on one thread: the newest answers, and when it ends the one before it becomes
// current again.
World* World::Current() { return tLiveWorlds.empty() ? nullptr : tLiveWorlds.back(); }

World::World(GameClock& clock, TaskScheduler& tasks, InvokeScheduler& invokes)
    : clock_(clock), tasks_(tasks), invokes_(invokes) {
    tLiveWorlds.push_back(this);
    work_.Add(tasks_);
    work_.Add(invokes_);
    // Handles count up from 0, so these three scenes get 0, 1 and 2. The first two handles are
    // kept because UnloadScene refuses them.
    persistentScene_ = CreateScene("DontDestroyOnLoad", -1, true);
    // Not live, so ParentActive answers false for its roots and no template's components wake.
    templateScene_ = CreateScene("Templates", -1, false);
    activeScene_ = CreateScene("Untitled", -1, true);
    behaviours_.reserve(2048);
    pendingDestroy_.reserve(256);
    refreshScratch_.resize(8);
    for (auto& v : refreshScratch_) v.reserve(256);
}

World::~World() {
    // Makes RemoveTrees stop before it frees anything: the objects stay allocated, though dead,
    // until objects_ is cleared below, so worldSlot_ and the list need no upkeep here.
    shuttingDown_ = true;
    // Components see OnDisable and OnDestroy, newest scenes first, then objects are freed.
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
        // A copy, because RemoveTrees erases from the scene's own list.
        std::vector<GameObject*> roots = it->roots;
        RemoveTrees(roots);
    }
    // Anything made by those last steps goes too, with what is aimed at it.
    for (const auto& o : objects_)
        if (o) EndAimedAt(*o);
    objects_.clear();
    // Newest state first, so a state can still use one that was made before it. This runs after
    // objects_ is cleared, since components may reach their state until then.
    for (auto it = stateOrder_.rbegin(); it != stateOrder_.rend(); ++it) states_[*it].reset();
    std::erase(tLiveWorlds, this);
}

void World::EndWorkOf(Component& component) { work_.EndAllOf(component); }

// May run more than once for one component: Destroy calls it at once, and EndComponent calls it
// again at removal.
void World::Retire(Component& c) {
    // From here on nothing of the component runs (no step, no task, no call, no tween callback)
    // and nothing reaches it: its Refs read absent, relays and listeners skip it.
    c.retired_ = true;
    c.MarkDead();
    EndWorkOf(c);
}

void World::EndAimedAt(GameObject& object) {
    // A cheap way out for the common case: with a count of zero no scheduler has to search its
    // work.
    if (object.Life()->aimedWork == 0) return;
    for (AimedWork* s : aimed_) s->EndAllAimedAt(object);
}

void World::EndAimedAt(Component& c) {
    // The count is read from the object, so a nonzero one does not prove that this component is a
    // target; the schedulers are then asked and sort that out.
    if (c.Object().Life()->aimedWork == 0) return;
    for (AimedWork* s : aimed_) s->EndAllAimedAt(c);
}

void World::EndWorkAimedAt(GameObject& object) {
    EndAimedAt(object);
    for (Transform* child : object.transform_.children_) EndWorkAimedAt(child->Object());
}

// Quit(3) followed by Quit(0) leaves exit code 3.
void World::Quit(int exitCode) {
    if (!quitRequested_) exitCode_ = exitCode;
    quitRequested_ = true;
    if (!quitSent_) {
        // Set before sending, so a component that calls Quit from its OnApplicationQuit does not
        // start a second round.
        quitSent_ = true;
        SendApplicationQuit();
    }
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, Transform* parent, int scene) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* o = owned.get();
    // The object's index in objects_, by which RemoveTrees frees it without a search. It must stay
    // in step with the list whenever entries move.
    o->worldSlot_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        // With a parent the scene argument is ignored: a child shares its parent's scene, and only
        // roots stand in a scene's list.
        o->scene_ = parent->Object().scene_;
        o->transform_.parent_ = parent;
        parent->children_.push_back(&o->transform_);
    } else {
        o->scene_ = scene >= 0 ? scene : activeScene_;
        if (auto* roots = RootList(o->scene_)) roots->push_back(o);
    }
    MarkStructureChanged(*o);
    // Queued here even if it is inactive, which fixes its place in creation order. Refresh may
    // queue it again; duplicates do no harm, as EndBatch checks awoken_ and enabledState_ before
    // each step.
    if (batchDepth_ > 0) batchObjects_.push_back(o);
    Refresh(*o);
    return o;
}

namespace {
// Leads from an original to its copy. Anything not in the maps, null included, comes back
// unchanged, which is how references out of the copied tree are kept.
struct CloneMaps : ComponentRemap {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
    GameObject* Map(GameObject* o) const override {
        auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    }
    Component* Map(Component* c) const override {
        auto it = components.find(c);
        return it == components.end() ? c : it->second;
    }
};
}  // namespace

// Works in two passes: first the whole tree of objects and bare components is made, then settings
// are copied. A setting may refer to an object further on in the tree, so the maps must be
// complete before the first CopySettings.
GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    CloneMaps maps;
    std::vector<std::pair<const Component*, Component*>> pairs;
    BeginBatch();
    // Copies one object and its subtree; the copy's activation is the original's own.
    auto cloneTree = [&](auto& self, const GameObject& src, Transform* under, bool root) -> GameObject* {
        // A copy without a parent goes to the active scene, not to the original's, so a copied
        // template leaves the hidden scene. The -1 of the others is not used, as they have a
        // parent.
        int scene = root && !under ? activeScene_ : -1;
        GameObject* dst = CreateObject(src.Name(), under, scene);
        // Written directly, without a refresh for each object; the one Refresh of the root below
        // settles the flags of the whole copy.
        dst->activeSelf_ = src.activeSelf_;
        dst->layer_ = src.layer_;
        dst->transform_.localPosition_ = src.transform_.localPosition_;
        dst->transform_.localRotation_ = src.transform_.localRotation_;
        dst->transform_.localScale_ = src.transform_.localScale_;
        maps.objects[&src] = dst;
        for (const auto& c : src.components_) {
            // A destroyed component still sits in the list until the flush, and must not come back
            // to life in the copy.
            if (c->destroyPending_) continue;
            // Without a copier, or for a type it does not know, the object is still copied, only
            // without that component.
            std::unique_ptr<Component> made = copier_ ? copier_->MakeLike(*c) : nullptr;
            if (!made) {
                Log::Error("Cannot copy a component of an unregistered type on '" + src.Path() + "'");
                continue;
            }
            // The open batch matters here: attaching only queues the object, so Awake cannot run
            // before enabled_ and the settings are in place.
            Component* copy = dst->AttachComponent(std::move(made));
            copy->enabled_ = c->enabled_;
            maps.components[c.get()] = copy;
            pairs.emplace_back(c.get(), copy);
        }
        for (const Transform* child : src.transform_.children_) self(self, child->Object(), &dst->transform_, false);
        return dst;
    };
    GameObject* root = cloneTree(cloneTree, original, parent, true);
    // copier_ cannot be null inside this loop, since a pair exists only if the copier made its
    // component.
    for (auto& [src, dst] : pairs) copier_->CopySettings(*src, *dst, maps);
    Refresh(*root);
    EndBatch();
    return root;
}

GameObject* World::Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    // Place the copy before its components wake, as a copy made at a position would be.
    BeginBatch();
    // The inner call opens and closes its own batch, taking the depth from 1 to 2 and back, so
    // nothing wakes until the EndBatch below, after the placement.
    GameObject* o = Instantiate(original, parent);
    o->transform_.SetPosition(position);
    o->transform_.SetRotation(rotation);
    EndBatch();
    return o;
}

// Marks the whole subtree at once, so each object in it reads as destroyed even though only the
// top is queued.
void World::MarkDestroy(GameObject& object) {
    object.destroyPending_ = true;
    object.MarkDead();
    for (size_t i = 0; i < object.components_.size(); ++i) Retire(*object.components_[i]);
    EndAimedAt(object);
    for (Transform* child : object.transform_.children_) MarkDestroy(child->Object());
}

void World::Destroy(GameObject* object) {
    // A child of a destroyed parent already carries the flag and is not queued again. The other
    // order, child first and parent later, queues both; FlushDestroyed sorts that out.
    if (!object || object->destroyPending_) return;
    MarkDestroy(*object);
    MarkStructureChanged(*object);
    pendingDestroy_.push_back(object);
}

// The component stays in its object's list until FlushDestroyed, so code that walks components_
// has to check destroyPending_.
void World::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    component->destroyPending_ = true;
    component->Object().ForgetKindsOf(component);
    ComponentsChanged(component->Object());
    Retire(*component);
    EndAimedAt(*component);
    pendingComponentDestroy_.push_back(component);
}

void World::EndComponent(Component& c, bool runOnDestroy) {
    // Its last steps; nothing they start can run (work refuses a retired owner).
    Retire(c);
    if (c.enabledState_) {
        // Cleared before the call, so nothing done inside OnDisable can lead to a second
        // OnDisable. The same holds for awoken_ and OnDestroy below.
        c.enabledState_ = false;
        RemoveBehaviour(c);
        c.OnDisable();
    }
    // A component that never woke gets no OnDestroy: the two come as a pair.
    if (runOnDestroy && c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
    }
    // A second pass, for work that the last steps may have registered after the first one.
    EndWorkOf(c);
}

// Goes through three phases: end steps for each top's subtree, unlinking from parents and scenes,
// then freeing. No object is freed until all end steps have run, so those steps can still touch
// any object in the set. The tops must not contain one another.
void World::RemoveTrees(const std::vector<GameObject*>& tops) {
    // Where each top hangs (its parent, or its scene's roots), for the one pass at the end.
    std::vector<Transform*> parents;
    std::vector<int> scenes;
    std::vector<GameObject*> removed;
    for (GameObject* top : tops) {
        // Every component below sees its end first, then the subtree leaves the hierarchy.
        const size_t first = removed.size();
        auto collect = [&](auto& self, GameObject& o) -> void {
            removed.push_back(&o);
            for (Transform* child : o.transform_.children_) self(self, child->Object());
        };
        collect(collect, *top);
        // The whole subtree is gone before the first end step runs.
        for (size_t i = first; i < removed.size(); ++i) {
            GameObject* o = removed[i];
            o->destroyPending_ = true;
            o->activeInHierarchy_ = false;
            o->MarkDead();
            for (size_t k = 0; k < o->components_.size(); ++k) Retire(*o->components_[k]);
            EndAimedAt(*o);
        }
        for (size_t i = first; i < removed.size(); ++i) {
            GameObject* o = removed[i];
            for (size_t k = 0; k < o->components_.size(); ++k) EndComponent(*o->components_[k], true);
        }
        // Must come before parent_ is cleared below, because the stamp climbs along parent_.
        MarkStructureChanged(*top);  // the objects above it lose a part of their subtree
        if (Transform* p = top->transform_.parent_) parents.push_back(p);
        else scenes.push_back(top->scene_);
    }
    // Real handles start at 0 and -1 means none, so -2 cannot clash. The scenes to clean were
    // noted above, before this overwrites them.
    for (GameObject* o : removed) o->scene_ = -2;  // marks "removed"
    // Out of their lists, each list walked once, keeping the order of what stays.
    std::sort(parents.begin(), parents.end());
    // A parent that loses 500 children is listed 500 times; after this its children are walked
    // once.
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (Transform* p : parents) {
        if (p->owner_.scene_ == -2) continue;  // removed itself, with its children
        std::erase_if(p->children_, [](const Transform* c) { return c->owner_.scene_ == -2; });
    }
    std::sort(scenes.begin(), scenes.end());
    scenes.erase(std::unique(scenes.begin(), scenes.end()), scenes.end());
    for (int scene : scenes) {
        if (auto* roots = RootList(scene)) std::erase_if(*roots, [](const GameObject* r) { return r->scene_ == -2; });
    }
    for (GameObject* top : tops) top->transform_.parent_ = nullptr;
    if (shuttingDown_) return;
    for (GameObject* o : removed) {
        // Leaves a null in place, so the worldSlot_ of the other objects stays right.
        objects_[o->worldSlot_].reset();
        ++objectHoles_;
    }
    // Half the list in holes is closed at once, keeping the creation order.
    if (objectHoles_ * 2 <= objects_.size()) return;
    // With 10 slots, 5 holes are still left alone and the 6th closes them all. This spreads the
    // cost of moving entries over many removals.
    size_t kept = 0;
    for (auto& o : objects_) {
        if (!o) continue;
        o->worldSlot_ = kept;
        // Before the first hole an entry is moved onto itself, which a unique_ptr survives. Each
        // slot is rewritten along with the move.
        objects_[kept++] = std::move(o);
    }
    objects_.resize(kept);
    objectHoles_ = 0;
}

void World::DestroyImmediate(GameObject* object) {
    if (object) RemoveNow(*object);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Scenes change for whole trees, so the call acts on the root even if it was given a child.
    GameObject* root = object;
    while (root->transform_.parent_) root = &root->transform_.parent_->Object();
    MoveToScene(root, persistentScene_);
}

void World::MoveToScene(GameObject* root, int scene) {
    // Ignored without a message for a child, for the scene it is already in and for an unknown
    // scene.
    if (!root || root->transform_.parent_ || root->scene_ == scene || !RootList(scene)) return;
    if (auto* roots = RootList(root->scene_)) roots->erase(std::remove(roots->begin(), roots->end(), root), roots->end());
    RootList(scene)->push_back(root);
    SetSceneRecursive(*root, scene);
    MarkStructureChanged(*root);
    // The new scene may differ in being live, which can wake or disable the whole tree.
    Refresh(*root);
}

// Repeats until both queues are empty, since OnDisable and OnDestroy may destroy more. Each queue
// is swapped out first: new entries land in the emptied member and wait for the next round instead
// of growing the list being walked.
void World::FlushDestroyed() {
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        std::vector<Component*> comps;
        comps.swap(pendingComponentDestroy_);
        for (Component* c : comps) {
            GameObject& o = c->Object();
            if (o.destroyPending_) continue;  // goes with its object
            EndComponent(*c, true);
            o.EraseComponent(c);
            ComponentsChanged(o);
        }
        std::vector<GameObject*> objs;
        objs.swap(pendingDestroy_);
        // Only the top-most pending objects: the others go with them.
        std::vector<GameObject*> tops;
        for (GameObject* o : objs) {
            // Looking at the direct parent is enough, because MarkDestroy flags everything below a
            // destroyed object. RemoveTrees would otherwise end and free the child twice.
            Transform* p = o->transform_.parent_;
            if (!p || !p->Object().destroyPending_) tops.push_back(o);
        }
        RemoveTrees(tops);
    }
    // Slots are closed here and not in RemoveBehaviour, because the frame loops index the list
    // while components are being disabled.
    if (behavioursDirty_) CompactBehaviours();
}

// ---------------------------------------------------------------- activation

bool World::ParentActive(const GameObject& object) const {
    // A child follows its parent's flag, which already includes everything higher up. A root
    // follows its scene, and one whose scene is not found counts as inactive.
    const Transform* p = object.transform_.parent_;
    if (p) return p->Object().activeInHierarchy_;
    for (const auto& s : scenes_) {
        if (s.handle == object.scene_) return s.live;
    }
    return false;
}

void World::Refresh(GameObject& object) {
    // First the flags of the whole subtree, then the components' steps, so that a step
    // sees the hierarchy as it now is.
    // The steps may refresh other objects, one level deeper, and so grow the list of scratch
    // lists: this level's list is indexed afresh each time, never held by reference.
    const size_t depth = refreshDepth_;
    if (depth >= refreshScratch_.size()) refreshScratch_.resize(depth + 1);
    refreshScratch_[depth].clear();
    ++refreshDepth_;
    std::vector<GameObject*>& walked = refreshScratch_[depth];  // no steps run during the walk
    auto walk = [&](auto& self, GameObject& o, bool parentActive) -> void {
        bool now = o.activeSelf_ && parentActive;
        // Only objects whose flag really changed are collected, yet the walk always goes on to the
        // children. The new flag is passed down, so one walk settles the whole subtree.
        if (now != o.activeInHierarchy_) {
            o.activeInHierarchy_ = now;
            walked.push_back(&o);
        }
        for (Transform* child : o.transform_.children_) self(self, child->Object(), now);
    };
    walk(walk, object, ParentActive(object));
    if (!walked.empty()) MarkStructureChanged(object);
    // Work ends for the whole subtree at once, before any OnDisable runs: the work its
    // components own and the work aimed at its objects.
    for (GameObject* o : walked) {
        if (o->activeInHierarchy_) continue;
        EndAimedAt(*o);
        for (size_t k = 0; k < o->components_.size(); ++k) EndWorkOf(*o->components_[k]);
    }
    for (size_t i = 0; i < refreshScratch_[depth].size(); ++i) {
        GameObject* o = refreshScratch_[depth][i];
        // In a batch only waking waits. Objects that became inactive are handled at once, so their
        // OnDisable does not wait for the batch to close.
        if (batchDepth_ > 0) {
            if (o->activeInHierarchy_) batchObjects_.push_back(o);
            else for (size_t k = 0; k < o->components_.size(); ++k) RefreshComponent(*o->components_[k]);
            continue;
        }
        // Indexed with the size read each time, because a step may attach a component to the same
        // object.
        for (size_t k = 0; k < o->components_.size(); ++k) RefreshComponent(*o->components_[k]);
    }
    --refreshDepth_;
}

// Brings one component in line with its object's activation and its own enabled_. Calling it again
// with nothing changed does nothing, so callers need not know what changed.
void World::RefreshComponent(Component& c) {
    GameObject& o = c.Object();
    if (o.activeInHierarchy_ && !c.awoken_ && !c.destroyPending_) {
        // Leaves before awoken_ is set; that is how EndBatch later finds the component still to be
        // woken.
        if (batchDepth_ > 0) return;
        // Set before the call, so a refresh caused from inside Awake does not wake it a second
        // time.
        c.awoken_ = true;
        c.Awake();
    }
    // Worked out after Awake, which may itself have disabled the component, deactivated the object
    // or destroyed either.
    bool should = o.activeInHierarchy_ && c.enabled_ && c.awoken_ && !c.destroyPending_;
    if (should && !c.enabledState_) {
        if (batchDepth_ > 0) return;
        // State and list entry come before OnEnable: if OnEnable disables the component, the
        // nested refresh sees it as enabled and runs the matching OnDisable.
        c.enabledState_ = true;
        AddBehaviour(c);
        c.OnEnable();
    } else if (!should && c.enabledState_) {
        c.enabledState_ = false;
        RemoveBehaviour(c);
        c.OnDisable();
    }
}

void World::EndBatch() {
    // Closing an inner batch, say from depth 2 to 1, does nothing more, and a call with no batch
    // open is ignored. The depth is 0 by the time steps run, so objects made by an Awake wake at
    // once.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    std::vector<GameObject*> objs;
    objs.swap(batchObjects_);
    // An Awake may destroy objects later in the list, so they are held by Ref and read as null
    // once dead.
    std::vector<Ref<GameObject>> refs(objs.begin(), objs.end());
    // All Awakes first, then all OnEnables, each in creation order.
    for (auto& r : refs) {
        GameObject* o = r.Get();
        if (!o || !o->activeInHierarchy_) continue;
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component& c = *o->components_[k];
            // The activation is checked again for each component, as an earlier Awake may have
            // switched off this very object.
            if (!c.awoken_ && !c.destroyPending_ && o->activeInHierarchy_) {
                c.awoken_ = true;
                c.Awake();
            }
        }
    }
    for (auto& r : refs) {
        if (GameObject* o = r.Get()) {
            // Runs the OnEnables, and skips what an Awake has disabled in the meantime.
            for (size_t k = 0; k < o->components_.size(); ++k) RefreshComponent(*o->components_[k]);
        }
    }
}

void World::OnActiveSelfChanged(GameObject& object) { Refresh(object); }

// Outside a batch the new component's Awake and OnEnable run before this returns; inside one its
// object is queued instead.
void World::OnComponentAttached(GameObject& object, Component& component) {
    ComponentsChanged(object);
    if (batchDepth_ > 0) {
        batchObjects_.push_back(&object);
        return;
    }
    RefreshComponent(component);
}

void World::OnComponentEnabledChanged(Component& component) {
    MarkStructureChanged(component.Object());
    RefreshComponent(component);
}

// Gives one new number to the object and to each object above it, so a cache at any of those
// levels can tell it is stale by comparing. From 7 on, all of them get 8, while siblings keep
// their old stamp.
void World::MarkStructureChanged(GameObject& object) {
    const uint64_t stamp = ++lastStamp_;
    for (Transform* t = &object.transform_; t; t = t->parent_) t->owner_.subtreeStamp_ = stamp;
}

void World::ComponentsChanged(GameObject& object) {
    // Uses two numbers: from 7, the components stamp becomes 8 and the subtree stamps become 9.
    // The two are therefore not to be compared with each other.
    object.componentsStamp_ = ++lastStamp_;
    MarkStructureChanged(object);
    object.transform_.MarkPlacementChanged();  // what lays it out may be among them
}

void World::AddBehaviour(Component& c) {
    // A component that is enabled again joins at the end and so runs after those that stayed
    // enabled.
    c.behaviourSlot_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(&c);
}

void World::RemoveBehaviour(Component& c) {
    if (c.behaviourSlot_ >= 0) {
        // Set to null rather than erased: erasing would shift the later entries, making their
        // slots wrong and a running frame loop skip one.
        behaviours_[static_cast<size_t>(c.behaviourSlot_)] = nullptr;
        c.behaviourSlot_ = -1;
        behavioursDirty_ = true;
    }
}

void World::CompactBehaviours() {
    // The write index never passes the read index, so the list closes in place and keeps its
    // order.
    size_t w = 0;
    for (size_t r = 0; r < behaviours_.size(); ++r) {
        if (Component* c = behaviours_[r]) {
            c->behaviourSlot_ = static_cast<int>(w);
            behaviours_[w++] = c;
        }
    }
    behaviours_.resize(w);
    behavioursDirty_ = false;
}

// ---------------------------------------------------------------- hierarchy

std::vector<GameObject*>* World::RootList(int scene) {
    // The result points into scenes_, so it holds only until a scene is created or unloaded.
    for (auto& s : scenes_) {
        if (s.handle == scene) return &s.roots;
    }
    return nullptr;
}

void World::SetSceneRecursive(GameObject& object, int scene) {
    object.scene_ = scene;
    for (Transform* child : object.transform_.children_) SetSceneRecursive(child->Object(), scene);
}

void World::Reparent(GameObject& object, GameObject* parent, bool worldPositionStays) {
    Transform& t = object.transform_;
    // A cycle would make the walks along parents and children endless.
    if (parent && parent->transform_.IsChildOf(t)) {
        Log::Error("Cannot make '" + object.Name() + "' a child of its own descendant");
        return;
    }
    // Read while the old parents are still attached, since the world placement depends on them.
    Vec3 pos = t.Position();
    Quat rot = t.Rotation();
    Vec3 scale = t.LossyScale();
    MarkStructureChanged(object);  // the old parents lose it
    if (Transform* old = t.parent_) {
        old->children_.erase(std::remove(old->children_.begin(), old->children_.end(), &t), old->children_.end());
    } else if (auto* roots = RootList(object.scene_)) {
        roots->erase(std::remove(roots->begin(), roots->end(), &object), roots->end());
    }
    if (parent) {
        t.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&t);
        SetSceneRecursive(object, parent->scene_);
    } else {
        t.parent_ = nullptr;
        // An object taken out of a template to stand alone goes to the active scene; left in the
        // hidden one it could never become active.
        int scene = object.scene_ == templateScene_ ? activeScene_ : object.scene_;
        RootList(scene)->push_back(&object);
        SetSceneRecursive(object, scene);
    }
    if (worldPositionStays) {
        t.SetPosition(pos);
        t.SetRotation(rot);
        Vec3 ps = t.parent_ ? t.parent_->LossyScale() : Vec3::One();
        // Divides out the new parent's scale per axis: a world scale of 6 under a parent scale of
        // 2 gives a local 3. An axis where the parent is 0 gets 0 instead of a division by zero.
        t.localScale_ = {ps.x != 0 ? scale.x / ps.x : 0, ps.y != 0 ? scale.y / ps.y : 0, ps.z != 0 ? scale.z / ps.z : 0};
    }
    t.MarkPlacementChanged();
    MarkStructureChanged(object);  // the new ones gain it
    // The new parent or scene may be active where the old one was not, or the reverse.
    Refresh(object);
}

int World::RootIndex(const GameObject& object) const {
    for (const auto& s : scenes_) {
        if (s.handle != object.scene_) continue;
        auto it = std::find(s.roots.begin(), s.roots.end(), &object);
        // Also -1 for an object that has a parent, as only roots are in the list.
        return it == s.roots.end() ? -1 : static_cast<int>(it - s.roots.begin());
    }
    return -1;
}

void World::SetRootIndex(GameObject& object, int index) {
    auto* roots = RootList(object.scene_);
    if (!roots) return;
    roots->erase(std::remove(roots->begin(), roots->end(), &object), roots->end());
    // Clamped after the object is taken out: with 4 roots, index 9 becomes 3, the last place, and
    // a negative index becomes the first.
    index = std::clamp(index, 0, static_cast<int>(roots->size()));
    roots->insert(roots->begin() + index, &object);
    MarkStructureChanged(object);
}

GameObject* World::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    // "/A/B/C" gives root "A" and rest "B/C".
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& s : scenes_) {
        if (!s.live) continue;
        for (GameObject* r : s.roots) {
            if (r->Name() != rootName || r->destroyPending_) continue;
            // If this root lacks the rest of the path, the search goes on, so a later root of the
            // same name can still match.
            if (Transform* t = r->transform_.Find(rest)) return &t->Object();
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- scenes

int World::CreateScene(std::string name, int buildIndex, bool live) {
    SceneInfo s;
    // Handles are not reused, so one kept from an unloaded scene finds nothing rather than another
    // scene.
    s.handle = nextSceneHandle_++;
    s.name = std::move(name);
    s.buildIndex = buildIndex;
    s.live = live;
    scenes_.push_back(std::move(s));
    return scenes_.back().handle;
}

// The pointer is for immediate use: creating or unloading a scene can move the entries. Keep the
// handle instead.
SceneInfo* World::GetScene(int handle) {
    for (auto& s : scenes_) {
        if (s.handle == handle) return &s;
    }
    return nullptr;
}

void World::SetSceneLive(int handle, bool live) {
    SceneInfo* s = GetScene(handle);
    if (!s || s->live == live) return;
    s->live = live;
    // Copied because waking or disabling components may add or remove roots, or create a scene and
    // move the entry itself.
    std::vector<GameObject*> roots = s->roots;
    for (GameObject* r : roots) Refresh(*r);
}

void World::UnloadScene(int handle) {
    SceneInfo* s = GetScene(handle);
    if (!s || handle == persistentScene_ || handle == templateScene_) return;
    std::vector<GameObject*> roots = s->roots;
    RemoveTrees(roots);
    // Found again by handle, not through s, as the end steps may have changed scenes_ and left s
    // dangling.
    std::erase_if(scenes_, [handle](const SceneInfo& x) { return x.handle == handle; });
    // Leaves no active scene until SetActiveScene is called.
    if (activeScene_ == handle) activeScene_ = -1;
}

std::vector<int> World::LoadedScenes() const {
    std::vector<int> out;
    for (const auto& s : scenes_) {
        if (s.live && s.handle != persistentScene_) out.push_back(s.handle);
    }
    return out;
}

// ---------------------------------------------------------------- frame steps

void World::RunStarts() {
    // The count is taken once, so a component enabled by a Start waits for the next call. The list
    // is indexed because it may grow and move during a step.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        if (c && !c->started_ && c->enabledState_ && !c->retired_) {
            // Start runs once in a component's life; disabling and enabling it again does not
            // repeat it.
            c->started_ = true;
            c->Start();
        }
    }
}

void World::RunUpdates() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        // One enabled since the last RunStarts is passed over until its Start has run. The null
        // check covers those disabled earlier in this same loop.
        if (c && c->started_ && c->enabledState_ && !c->retired_) c->Update();
    }
}

void World::RunLateUpdates() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        // Checked afresh, so a component disabled or destroyed during the updates gets no
        // LateUpdate.
        if (c && c->started_ && c->enabledState_ && !c->retired_) c->LateUpdate();
    }
}

void World::SendApplicationPause(bool paused) {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        // Does not ask for started_, so an enabled component may hear of a pause before its Start.
        if (Component* c = behaviours_[i]; c && !c->retired_) c->OnApplicationPause(paused);
    }
}

void World::SendApplicationQuit() {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        if (Component* c = behaviours_[i]; c && !c->retired_) c->OnApplicationQuit();
    }
}

}  // namespace lf
