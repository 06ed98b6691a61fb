// The lists start-up reads before anything else: the scenes of the build (scenes/scenes.json)
// and the atlases whose pages are decoded ahead (atlases/preload.json), the latter over a
// generated folder of its own whose one atlas has a small page, so that every page it names
// is decoded.
#include <SDL.h>

#include "engine/app/engine.h"
#include "engine/data/assets.h"
#include "engine/render/texture_preload.h"
#include "engine/scene/scene_manager.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/fuzz_world.h"

namespace {

// A generated folder holding "tiny.atlas.json" and its 4×4 page.
std::filesystem::path TinyGenerated() {
    static const std::filesystem::path dir = [] {
        const std::filesystem::path made = lf::fuzz::Scratch() / "lists_generated";
        lf::fuzz::WriteFile(made / "tiny.atlas.json",
                            R"({"pages": [{"file": "tiny_0.bmp", "size": [4, 4]}], "padding": 0,
                                "regions": {"dot": {"page": 0, "rect": [0, 0, 2, 2]}}})");
        SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(page, nullptr, 0xffffffffu);
        SDL_SaveBMP(page, (made / "tiny_0.bmp").c_str());
        SDL_FreeSurface(page);
        return made;
    }();
    return dir;
}

}  // namespace

LANEFALL_FUZZ_TARGET(lists) {
    lf::fuzz::QuietLog();
    const std::string_view input = lf::fuzz::Text(data, size);
    std::string error;
    {
        lf::Engine& engine = lf::fuzz::FuzzEngine();
        lf::SceneManager scenes(engine.GetWorld(), engine.GetAssets());
        (void)scenes.LoadBuildList(lf::fuzz::PutAsset("fuzz/scenes.json", input), error);
    }
    lf::Assets assets(lf::fuzz::AssetRoot(), TinyGenerated());
    std::shared_ptr<lf::TexturePreload> preload =
        lf::TexturePreload::Start(assets, lf::fuzz::PutAsset("fuzz/preload.json", input), error);
    if (preload) {
        preload->WaitForDecodes();
        for (int i = preload->NextDecoded(); i >= 0; i = preload->NextDecoded()) {
            lf::RgbaImage image;
            (void)preload->Take(i, image, error);
        }
    }
    return 0;
}
