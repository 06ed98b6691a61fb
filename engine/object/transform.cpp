/*
 * Works out world placement on demand by walking up the parents, storing only local values;
 * setting a world position or rotation first converts it into the parent's space. Sibling order
 * lives in the parent's list, while roots have no such list and are ordered by the world, which
 * also carries out reparenting.
 */
#include "engine/object/transform.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace lf {
namespace {
Quat Inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
// An axis scaled to zero gives 0 instead of a division by zero; the original coordinate on it
// cannot be recovered.
Vec3 SafeDivide(Vec3 v, Vec3 s) {
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}
}  // namespace

// Scale, then rotation, then position: (1,0,0) with scale 2, a quarter turn about z and position
// (5,0,0) becomes (2,0,0), (0,2,0), then (5,2,0), and goes on through the parents.
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = localRotation_.Rotate(local.Scaled(localScale_)) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return SafeDivide(Inverse(localRotation_).Rotate(inParent - localPosition_), localScale_);
}

Vec3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec3 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

Quat Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quat world) {
    localRotation_ = parent_ ? Inverse(parent_->Rotation()) * world : world;
}

// Multiplied axis by axis without regard to rotation, so it is not exact for a turned child under
// an unevenly scaled parent.
Vec3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale().Scaled(localScale_) : localScale_; }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_.GetWorld().Reparent(owner_, parent ? &parent->Object() : nullptr, worldPositionStays);
}

void Transform::MarkPlacementChanged() {
    // Repeated changes before the mark is cleared raise the version only once.
    if (placementChanged_) return;
    placementChanged_ = true;
    ++placementVersion_;
    for (Transform* child : children_) child->MarkPlacementChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::SiblingIndex() const {
    if (!parent_) return owner_.GetWorld().RootIndex(owner_);
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        owner_.GetWorld().SetRootIndex(owner_, index);
        return;
    }
    auto& sib = parent_->children_;
    auto it = std::find(sib.begin(), sib.end(), this);
    sib.erase(it);
    // The index counts places after the removal: moving A of A, B, C to 1 gives B, A, C. Too large
    // an index appends.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, const_cast<Transform*>(this));
    owner_.GetWorld().MarkStructureChanged(owner_);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so a leading '/' still searches from this transform, not from
        // the root.
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            at = at->parent_;
            if (!at) return nullptr;
            continue;
        }
        const Transform* found = nullptr;
        // The first match is final: if two children are named Panel and only the second holds
        // Gold, "Panel/Gold" finds nothing.
        for (const Transform* c : at->children_) {
            if (c->owner_.Name() == name) {
                found = c;
                break;
            }
        }
        if (!found) return nullptr;
        at = found;
    }
    return const_cast<Transform*>(at);
}

}  // namespace lf
