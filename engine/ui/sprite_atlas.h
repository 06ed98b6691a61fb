// A sprite atlas: named sprites read from one data asset, looked up by name (the icons and
// portraits that widgets pick at run time). The file is either
//   {"texture": "art/ui.bmp", "sprites": {"coin": {"rect": [0, 0, 64, 64]}, ...}}
// or {"sprites": [{"name": "coin", "texture": "art/coin.bmp"}, ...]};
// a sprite without a texture of its own takes the atlas's "texture". Sprites may name regions
// of a packed atlas instead, {"region": "coin"}, of the file's "atlas" unless they name their
// own; a file with an "atlas" and no "sprites" has a sprite for every region, by its name:
//   {"atlas": "generated/ui.atlas.json"}
#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/data/assets.h"
#include "engine/render/sprite.h"

namespace lf {

class SpriteAtlas {
public:
    // The sprite called `name`, or null when the atlas has none.
    const Sprite* GetSprite(std::string_view name) const;
    size_t Count() const { return sprites_.size(); }
    // Adds or replaces a sprite (atlases built by code, in tests).
    void Add(std::string name, Sprite sprite) { sprites_[std::move(name)] = std::move(sprite); }

    static bool LoadAsset(const Json& data, SpriteAtlas& out, AssetLoad& load, std::string& error);

private:
    std::map<std::string, Sprite, std::less<>> sprites_;  // node-based: sprites keep their address
};

}  // namespace lf
