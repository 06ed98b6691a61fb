// How the world copies components when it copies a template: it makes a component of the same
// type and copies its settings, with references inside the copied tree pointing into the copy.
// The data layer knows every component type and their settings; it supplies the copier.
#pragma once
#include <memory>

namespace lf {

class Component;
class GameObject;

// Maps the objects and components of a copied tree to their copies.
class ComponentRemap {
public:
    virtual ~ComponentRemap() = default;
    virtual GameObject* Map(GameObject* original) const = 0;
    virtual Component* Map(Component* original) const = 0;
};

class ComponentCopier {
public:
    virtual ~ComponentCopier() = default;
    // A new component of the same type as `original`, or null for a type it does not know.
    virtual std::unique_ptr<Component> MakeLike(const Component& original) const = 0;
    // Copies every declared setting of `from` into `to` (both of one type).
    virtual void CopySettings(const Component& from, Component& to, const ComponentRemap& remap) const = 0;
};

}  // namespace lf
