/*
 * Keeps the program's single table of component types, searched by C++ type or by name, and copies
 * components with its help. Entries are added and never removed or moved, so pointers to a type,
 * its settings or its handlers can be held for the rest of the run. Searches are linear and give
 * null when nothing matches.
 */
#include "engine/data/component_registry.h"

#include <deque>
#include <mutex>

namespace lf {
namespace {
struct Registry {
    std::deque<ComponentType> types;  // stable addresses
};
Registry& Get() {
    // Built on the first call, so types can be added even while other static objects are still
    // being initialised.
    static Registry r;
    return r;
}
}  // namespace

const SettingField* ComponentType::FindSetting(std::string_view setting) const {
    for (const auto& f : settings) {
        if (f.name == setting) return &f;
    }
    return nullptr;
}

const HandlerField* ComponentType::FindHandler(std::string_view handler) const {
    for (const auto& h : handlers) {
        if (h.name == handler) return &h;
    }
    return nullptr;
}

void ComponentRegistry::Add(ComponentType type) {
    auto& r = Get();
    for (auto& existing : r.types) {
        // A match on either the type or the name is enough to ignore the newcomer; the first
        // registration stays.
        if (existing.type == type.type || existing.name == type.name) return;  // registered once
    }
    ComponentType& stored = r.types.emplace_back(std::move(type));
    // Taken from the stored entry, not from the parameter, which is gone once Add returns while
    // the copy function lives on.
    const std::vector<SettingField>* fields = &stored.settings;
    stored.copy = [fields](const Component& from, Component& to, const ComponentRemap& remap) {
        for (const auto& f : *fields) f.copy(from, to, remap);
    };
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    for (const auto& t : Get().types) {
        if (t.type == type) return &t;
    }
    return nullptr;
}

namespace {
class RegistryCopier final : public ComponentCopier {
public:
    std::unique_ptr<Component> MakeLike(const Component& original) const override {
        const ComponentType* type = ComponentRegistry::Find(typeid(original));
        // An unregistered type gives null here, and CopySettings then does nothing for it.
        return type ? type->create() : nullptr;
    }
    void CopySettings(const Component& from, Component& to, const ComponentRemap& remap) const override {
        if (const ComponentType* type = ComponentRegistry::Find(typeid(from))) type->copy(from, to, remap);
    }
};
}  // namespace

const ComponentCopier& ComponentRegistry::Copier() {
    static const RegistryCopier copier;
    return copier;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    for (const auto& t : Get().types) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

}  // namespace lf
