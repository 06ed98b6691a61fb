/*
 * Holds an object's components and their kind bits in two lists matched by index, plus the union
 * of the bits for quick rejection. Attaching, forgetting and erasing keep the three in step, since
 * an indexed lookup casts whatever component sits at the matching place. Activation and attachment
 * are recorded here first, then passed to the world.
 */
#include "engine/object/game_object.h"

#include "engine/object/component.h"
#include "engine/object/world.h"

namespace lf {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Marked first, so that Refs to this object already read absent while its components are being
    // destroyed.
    MarkDead();
    // Components go first, newest first, while the object they point at still exists.
    while (!components_.empty()) {
        kinds_.pop_back();
        components_.pop_back();
    }
}

std::string GameObject::Path() const {
    std::string path;
    for (const Transform* t = &transform_; t; t = t->Parent()) path.insert(0, "/" + t->Object().Name());
    return path;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_.OnActiveSelfChanged(*this);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    const KindMask kinds = c->Kinds();
    kinds_.push_back(kinds);
    allKinds_ |= kinds;
    components_.push_back(std::move(component));
    world_.OnComponentAttached(*this, *c);
    return c;
}

bool GameObject::IsComponentDestroyed(const Component* c) { return c->destroyPending_; }

// Zeroes the bits but keeps the entry, so the indexes still match components_ until EraseComponent
// takes out both.
void GameObject::ForgetKindsOf(const Component* c) {
    for (size_t i = 0; i < components_.size(); ++i) {
        if (components_[i].get() == c) kinds_[i] = 0;
    }
    RecountKinds();
}

void GameObject::EraseComponent(const Component* c) {
    for (size_t i = 0; i < components_.size(); ++i) {
        if (components_[i].get() != c) continue;
        // Out of both lists before it is freed, so that its destructor sees the object as it now is.
        std::unique_ptr<Component> gone = std::move(components_[i]);
        components_.erase(components_.begin() + static_cast<std::ptrdiff_t>(i));
        kinds_.erase(kinds_.begin() + static_cast<std::ptrdiff_t>(i));
        RecountKinds();
        return;
    }
}

// Another component may carry the same bit, so the union is rebuilt: with masks 1 and 3, erasing
// the 3 leaves 1.
void GameObject::RecountKinds() {
    allKinds_ = 0;
    for (KindMask k : kinds_) allKinds_ |= k;
}

}  // namespace lf
