#include "tests/fuzz/fuzz_world.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/app/engine.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/data/tree_builder.h"
#include "game/game_components.h"
#include "tests/fuzz/fuzz_target.h"

namespace lf::fuzz {

Engine& FuzzEngine() {
    static Engine* engine = [] {
        EngineOptions options;
        options.assetsDir = AssetRoot();
        options.generatedDir = GeneratedArt();
        options.dataDir = Scratch() / "data";
        options.seeded = true;
        auto* made = new Engine(std::make_unique<HeadlessBackend>(), options);  // lives as long as the process
        RegisterGameComponents();
        return made;
    }();
    return *engine;
}

bool BuildTree(std::string_view bytes, const std::string& assetPath, bool asTemplate, std::string& error) {
    Engine& engine = FuzzEngine();
    World& world = engine.GetWorld();
    Assets& assets = engine.GetAssets();
    // Each input at a path of its own: the assets keep a template by its path.
    static int serial = 0;
    const std::string path = PutAsset(assetPath + "." + std::to_string(serial++), bytes);
    const std::vector<GameObject*> before = world.GetScene(world.TemplateScene())->roots;
    bool built = false;
    if (asTemplate) {
        built = TreeBuilder::LoadTemplateFile(world, assets, path, error) != nullptr;
        assets.PutTemplate(path, nullptr);
    } else {
        Json data;
        if (assets.ReadJson(path, data, error)) {
            const int scene = world.CreateScene("fuzz", -1, false);
            {
                TreeBuilder builder(world, assets, path);
                built = builder.Parse(data, error) && builder.BuildSome(scene, nullptr, builder.Total(), error) &&
                        builder.Finish(error);
            }
            world.UnloadScene(scene);
        }
    }
    // The templates this input made (its own and the prefabs it named) go with it.
    const std::vector<GameObject*> after = world.GetScene(world.TemplateScene())->roots;
    for (GameObject* root : after) {
        if (std::find(before.begin(), before.end(), root) == before.end()) world.DestroyImmediate(root);
    }
    std::filesystem::remove(AssetRoot() / path);
    world.FlushDestroyed();
    return built;
}

}  // namespace lf::fuzz
