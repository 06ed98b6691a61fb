/*
 * Builds one input as a template or a scene in a headless engine, then takes away what it built.
 * The engine is made at the first call and shared by later inputs, so BuildTree has to undo its
 * changes to the world whether or not the build succeeds.
 */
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
    const std::string path = PutAsset(assetPath, bytes);
    // A copy, not a reference, so that roots added by this input can be told apart later: with A
    // before and A, B after, only B is destroyed.
    const std::vector<GameObject*> before = world.GetScene(world.TemplateScene())->roots;
    bool built = false;
    {
        // Assets of this input alone: the templates it reads (its own and the prefabs it names)
        // are kept by them, and go with it.
        Assets assets(AssetRoot(), GeneratedArt());
        if (asTemplate) {
            built = TreeBuilder::LoadTemplateFile(world, assets, path, error) != nullptr;
        } else {
            Json data;
            if (assets.ReadJson(path, data, error)) {
                const int scene = world.CreateScene("fuzz", -1, false);
                {
                    TreeBuilder builder(world, assets, path);
                    // Asking for Total() builds the whole tree in one call. The chain stops at the
                    // first step that fails, and the scene, perhaps half built, is still unloaded
                    // below.
                    built = builder.Parse(data, error) && builder.BuildSome(scene, nullptr, builder.Total(), error) &&
                            builder.Finish(error);
                }
                world.UnloadScene(scene);
            }
        }
        // Copied again, so destroying a root cannot disturb the loop over the list.
        const std::vector<GameObject*> after = world.GetScene(world.TemplateScene())->roots;
        for (GameObject* root : after) {
            if (std::find(before.begin(), before.end(), root) == before.end()) world.DestroyImmediate(root);
        }
        world.FlushDestroyed();
    }
    return built;
}

}  // namespace lf::fuzz
