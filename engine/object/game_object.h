// An engine object: a name, its own activation and its activation in the hierarchy, a
// transform in the hierarchy, and the components that give it behaviour. Objects are
// created and destroyed through the World; destruction takes effect at the end of the frame.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/component_kind.h"
#include "engine/object/ref.h"
#include "engine/object/transform.h"

namespace lf {

class Component;
class World;

class GameObject : public Tracked {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The object's path from its scene root, e.g. "/Canvas/Main/Gold".
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    World& GetWorld() const { return world_; }
    int SceneHandle() const { return scene_; }
    bool IsDestroyPending() const { return destroyPending_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);

    // A kind of the index (component_kind.h) is found by comparing the components' kind bits;
    // any other type by a cast of each component.
    template <class T>
    T* GetComponent() const {
        if constexpr (IndexedComponent<T>) {
            if (const KindMask bit = KindBit<T>()) {
                if ((allKinds_ & bit) == 0) return nullptr;
                for (size_t i = 0; i < kinds_.size(); ++i) {
                    if (kinds_[i] & bit) return static_cast<T*>(components_[i].get());
                }
                return nullptr;
            }
        }
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroyed(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        ForEachComponent<T>([&out](T& t) { out.push_back(&t); });
    }
    // Calls `f(T&)` for every T on this object that is not destroyed, in the order they were
    // added; `f` must not add or remove components of this object.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        if constexpr (IndexedComponent<T>) {
            if (const KindMask bit = KindBit<T>()) {
                if ((allKinds_ & bit) == 0) return;
                for (size_t i = 0; i < kinds_.size(); ++i) {
                    if (kinds_[i] & bit) f(*static_cast<T*>(components_[i].get()));
                }
                return;
            }
        }
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroyed(c.get())) f(*t);
        }
    }
    // The first T on this object or below it, depth first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.Children()) {
            if (T* t = child->Object().template GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (Transform* child : transform_.Children())
            child->Object().template GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // A number that moves on with every change made at this object or under it: objects added,
    // removed or reordered, activation, components added, destroyed or removed, and their
    // enabled state. What is worked out from a subtree (the UI's draw lists) is kept until then.
    // A change above it (a parent deactivated) moves the stamps from there up, not this one.
    uint64_t SubtreeStamp() const { return subtreeStamp_; }
    // Moves on whenever a component is added to this object, destroyed or removed.
    uint64_t ComponentsStamp() const { return componentsStamp_; }

private:
    friend class World;
    static bool IsComponentDestroyed(const Component* c);
    // The kind bits of a component that is destroyed are taken out of the index at once.
    void ForgetKindsOf(const Component* c);
    void EraseComponent(const Component* c);
    void RecountKinds();

    World& world_;
    std::string name_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<KindMask> kinds_;  // per component, in the same order; 0 once destroyed
    KindMask allKinds_ = 0;        // every bit of kinds_
    uint64_t subtreeStamp_ = 0;
    uint64_t componentsStamp_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    int layer_ = 0;
    int scene_ = -1;
    size_t worldSlot_ = 0;  // its place in the world's list of objects
};

}  // namespace lf
