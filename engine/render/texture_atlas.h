// An atlas made by tools/atlas_pack: its page pictures and the named regions packed on them,
// read from the atlas's description (NAME.atlas.json, beside its pages). Sprites that name a
// region take their texture and rectangle from here, so every region of a page draws from
// one texture.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/assets.h"

namespace lf {

class TextureAtlas {
public:
    struct Region {
        std::string texture;  // the asset path of its page picture
        float rect[4] = {0, 0, 0, 0};  // x, y, w, h in texels of the page
        // The texels of its edges that a sliced image keeps at their size: left, top, right,
        // bottom (see Sprite::border).
        bool hasBorder = false;
        float border[4] = {0, 0, 0, 0};
    };

    // The region called `name`, or null.
    const Region* Find(std::string_view name) const;
    size_t Count() const { return regions_.size(); }
    // The names of the regions, in order.
    std::vector<std::string> RegionNames() const;
    // The asset paths of the pages, in order.
    const std::vector<std::string>& Pages() const { return pages_; }

    // {"pages": [{"file": "stage_0.png", "size": [w, h]}], "padding": 2,
    //  "regions": {"note_left": {"page": 0, "rect": [x, y, w, h]}, ...}}; page files are
    // beside the description. A region must lie on its page. A region may have a
    // "border": [left, top, right, bottom] in texels, which must fit in its rect.
    static bool LoadAsset(const Json& data, TextureAtlas& out, AssetLoad& load, std::string& error);

private:
    std::vector<std::string> pages_;
    std::map<std::string, Region, std::less<>> regions_;
};

}  // namespace lf
