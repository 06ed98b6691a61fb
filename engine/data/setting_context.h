// What reading a component's settings from data needs beyond the JSON value: finding the
// objects that references name by path, loading assets and templates, and running the
// fix-ups of references once every object of the tree exists.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/component_copier.h"

namespace lf {

class Assets;
class Component;
class GameObject;

class SettingContext {
public:
    virtual ~SettingContext() = default;
    // The object named by `path`: "/Root/Child" from the roots of the tree being read (then
    // of the live scenes), "Child/Grandchild", "." or "../Sibling" from `from`.
    virtual GameObject* ResolvePath(GameObject& from, std::string_view path, std::string& error) = 0;
    // The root of a template (prefab) file, loaded once.
    virtual GameObject* LoadTemplate(std::string_view path, std::string& error) = 0;
    virtual Assets& GetAssets() = 0;

    // The object whose component is being read.
    GameObject* current = nullptr;

    // A fix-up that runs once the whole tree exists; `where` names the setting for messages.
    void Defer(std::string where, std::function<bool(std::string& error)> fixup) {
        deferred.push_back({std::move(where), std::move(fixup)});
    }
    struct Deferred {
        std::string where;
        std::function<bool(std::string& error)> fixup;
    };
    std::vector<Deferred> deferred;
};

}  // namespace lf
