// An atlas description (generated/NAME.atlas.json, as atlas_pack writes it), read as a sprite
// naming it reads it; then a sprite of every region, as a scene's data would name it.
#include "engine/data/assets.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_atlas.h"
#include "tests/fuzz/fuzz_target.h"

LANEFALL_FUZZ_TARGET(atlas) {
    lf::fuzz::QuietLog();
    lf::Assets assets(lf::fuzz::AssetRoot(), lf::fuzz::GeneratedArt());
    const std::string path = lf::fuzz::PutAsset("fuzz/fuzz.atlas.json", lf::fuzz::Text(data, size));
    std::string error;
    const lf::TextureAtlas* atlas = assets.Load<lf::TextureAtlas>(path, error);
    if (atlas == nullptr) return 0;
    for (const std::string& name : atlas->RegionNames()) {
        const lf::TextureAtlas::Region* region = atlas->Find(name);
        lf::fuzz::Expect(region != nullptr, "the atlas lists a region it cannot find: " + name);
        lf::Sprite sprite;
        sprite.atlas = path;
        sprite.region = name;
        lf::fuzz::Expect(sprite.Complete(assets, error), "a region of the atlas makes no sprite: " + error);
        lf::fuzz::Expect(sprite.rect.size() == 4, "a region's sprite has no rectangle");
    }
    return 0;
}
