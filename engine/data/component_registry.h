// Every component type that data can name: how to make one, its declared settings, and
// how to copy them. Registration is explicit (RegisterEngineComponents and the game's own
// list), so that nothing depends on static initialisers surviving the link.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/data/handlers.h"
#include "engine/data/settings.h"
#include "engine/object/component_copier.h"

namespace lf {

struct ComponentType {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::function<std::unique_ptr<Component>()> create;
    std::vector<SettingField> settings;
    std::vector<HandlerField> handlers;
    // Copies every declared setting from one component of this type to another.
    std::function<void(const Component&, Component&, const ComponentRemap&)> copy;
    const SettingField* FindSetting(std::string_view setting) const;
    const HandlerField* FindHandler(std::string_view handler) const;
};

class ComponentRegistry {
public:
    template <class T>
    static void Register(std::string name) {
        ComponentType t;
        t.name = std::move(name);
        t.type = std::type_index(typeid(T));
        t.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        if constexpr (HasSettings<T>) {
            SettingsOf<T> s(t.settings);
            T::Settings(s);
        }
        if constexpr (HasHandlers<T>) {
            HandlersOf<T> h(t.handlers);
            T::Handlers(h);
        }
        Add(std::move(t));
    }

    static const ComponentType* Find(std::type_index type);
    static const ComponentType* Find(std::string_view name);

    // Copies components of the registered types, for the world's copies of templates.
    static const ComponentCopier& Copier();

private:
    static void Add(ComponentType type);
};

}  // namespace lf
