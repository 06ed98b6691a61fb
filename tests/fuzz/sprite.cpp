// A sprite file and a sprite atlas file (a sprite by name, or every region of a packed atlas),
// read from the same bytes as the UI's settings read them; the generated atlases are there to
// be named.
#include "engine/data/assets.h"
#include "engine/render/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "tests/fuzz/fuzz_target.h"

LANEFALL_FUZZ_TARGET(sprite) {
    lf::fuzz::QuietLog();
    lf::Assets assets(lf::fuzz::AssetRoot(), lf::fuzz::GeneratedArt());
    const std::string_view input = lf::fuzz::Text(data, size);
    std::string error;
    if (const lf::Sprite* sprite = assets.Load<lf::Sprite>(lf::fuzz::PutAsset("fuzz/sprite.json", input), error)) {
        lf::fuzz::Expect(sprite->rect.empty() || sprite->rect.size() == 4, "a sprite read with a rectangle of " +
                                                                               std::to_string(sprite->rect.size()));
        lf::fuzz::Expect(sprite->border.empty() || sprite->border.size() == 4, "a sprite read with a border of " +
                                                                                   std::to_string(sprite->border.size()));
    }
    (void)assets.Load<lf::SpriteAtlas>(lf::fuzz::PutAsset("fuzz/sprite_atlas.json", input), error);
    return 0;
}
