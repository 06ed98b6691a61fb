#include "engine/object/game_object.h"

#include "engine/object/component.h"
#include "engine/object/world.h"

namespace lf {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    MarkDead();
    // Components go first, newest first, while the object they point at still exists.
    while (!components_.empty()) components_.pop_back();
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
    components_.push_back(std::move(component));
    world_.OnComponentAttached(*this, *c);
    return c;
}

bool GameObject::IsComponentDestroyed(const Component* c) { return c->destroyPending_; }

}  // namespace lf
