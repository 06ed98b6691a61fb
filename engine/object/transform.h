// Position, rotation and scale of an engine object, local to its parent, and the
// hierarchy itself: parent and children in sibling order (the draw order of siblings).
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace lf {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Object() const { return owner_; }

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        MarkPlacementChanged();
    }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) { localRotation_ = q; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        if (s == localScale_) return;
        localScale_ = s;
        MarkPlacementChanged();
    }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 LossyScale() const;
    void SetPositionAndRotation(Vec3 position, Quat rotation) {
        SetPosition(position);
        SetRotation(rotation);
    }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // The direction of the local y axis in the world (the way "up" points for this object).
    Vec3 Up() const { return Rotation().Rotate({0, 1, 0}); }

    Transform* Parent() const { return parent_; }
    // Re-parents (null: a root of its scene). With `worldPositionStays` the object keeps
    // its place in the world; otherwise its local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = false);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& ancestor) const;
    // A descendant by a path of names separated by '/', e.g. "Panel/Gold".
    Transform* Find(std::string_view path) const;

    // --- what caches of where an object lies (the UI's rectangles) go by
    // Set when the object's local position or scale, its parent, or what lays it out (its
    // components) changes, and on everything under it; rotation does not count. A cache clears
    // the mark once it has caught up, and only after everything above that it depends on has
    // caught up: so a marked object has every object under it that depends on it marked too,
    // and marking stops where it finds a mark.
    bool PlacementChanged() const { return placementChanged_; }
    void ClearPlacementChanged() { placementChanged_ = false; }
    // Counts the marks that reached this object: a cache made at this count is still good.
    uint32_t PlacementVersion() const { return placementVersion_; }
    void MarkPlacementChanged();

private:
    friend class World;
    GameObject& owner_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    bool placementChanged_ = true;
    uint32_t placementVersion_ = 1;
};

}  // namespace lf
