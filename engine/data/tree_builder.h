// Builds engine objects from data: a scene file ({"objects": [...]}) or a template file
// (one object). Objects are created a few at a time, so a scene can be loaded over several
// frames; references between objects are resolved once all of them exist.
//
// An object: {"name", "active", "layer", "position": [x,y,z], "rotation": degrees about z,
//             "scale": [x,y,z], "prefab": "file" (a copy of a template, then the keys here),
//             "components": [{"type": "Name", "enabled": bool, <settings>}], "children": [...]}
// An object without a "layer" is on its parent's layer.
#pragma once
#include <string>
#include <vector>

#include "engine/data/setting_context.h"
#include "engine/json/json_codec.h"

namespace lf {

class Assets;
class Transform;
class World;

class TreeBuilder : public SettingContext {
public:
    // `source` names the file in messages.
    TreeBuilder(World& world, Assets& assets, std::string source);

    // Reads the tree's shape; checks the structure of every object before any is created.
    bool Parse(const Json& data, std::string& error);
    size_t Total() const { return items_.size(); }
    size_t Built() const { return next_; }
    bool Done() const { return next_ >= items_.size(); }
    // Creates up to `max` more objects, roots into `scene` or under `parent`.
    bool BuildSome(int scene, Transform* parent, size_t max, std::string& error);
    // Resolves every reference; call once all objects are built.
    bool Finish(std::string& error);
    const std::vector<GameObject*>& Roots() const { return roots_; }

    // Reads a whole template file into the engine's scene of templates (once per file).
    static GameObject* LoadTemplateFile(World& world, Assets& assets, std::string_view path, std::string& error);

    GameObject* ResolvePath(GameObject& from, std::string_view path, std::string& error) override;
    GameObject* LoadTemplate(std::string_view path, std::string& error) override;
    Assets& GetAssets() override { return assets_; }

private:
    struct Item {
        const Json* data;
        int parent;  // index into items_, -1 for a root
        std::string where;
        GameObject* object = nullptr;
    };
    bool Flatten(const Json& object, int parent, const std::string& parentWhere, std::string& error);
    bool BuildItem(Item& item, int scene, Transform* parent, std::string& error);
    bool AddComponent(GameObject& object, const Json& data, const std::string& where, std::string& error);

    World& world_;
    Assets& assets_;
    std::string source_;
    Json data_;
    std::vector<Item> items_;
    std::vector<GameObject*> roots_;
    size_t next_ = 0;
};

}  // namespace lf
