// A picture: a region of a texture, its pixels per world unit and its pivot. Read as a data
// asset, from a file of its own or written in place where a setting takes a sprite:
//   {"texture": "art/note.bmp", "rect": [x, y, w, h], ...}             a texture file's region
//   {"atlas": "generated/stage.atlas.json", "region": "note_left", ...}  a region of an atlas
// A sprite that names an atlas region takes the region's page and rectangle as its texture and
// rect when it is read, so an unknown region is refused then, and the region's border unless it
// gives one of its own. The texture itself is loaded by the renderer the first time the sprite
// is drawn.
#pragma once
#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/data/assets.h"
#include "engine/json/json_record.h"

namespace lf {

struct Sprite {
    std::string texture;         // file below the assets folder (or the generated assets)
    std::vector<float> rect;     // x, y, w, h in texels; empty: the whole texture
    std::string atlas;           // an atlas description, with `region`: instead of texture and rect
    std::string region;
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};
    // What a sliced image keeps at its size: the texels of its left, top, right and bottom
    // edges (the rounded corners of a panel, say). Empty: none.
    std::vector<float> border;

    static void Fields(FieldsOf<Sprite>& f) {
        f("texture", &Sprite::texture);
        f("rect", &Sprite::rect);
        f("atlas", &Sprite::atlas);
        f("region", &Sprite::region);
        f("pixelsPerUnit", &Sprite::pixelsPerUnit);
        f("pivot", &Sprite::pivot);
        f("border", &Sprite::border);
    }

    // A sprite may be written in place of a sprite file's path in a setting.
    static constexpr bool kWrittenInPlace = true;

    // Reads a sprite and looks up its atlas region, if it names one.
    static bool LoadAsset(const Json& data, Sprite& out, AssetLoad& load, std::string& error);
    // Checks a sprite read from data: a texture or an atlas region, not both, a rect of four
    // numbers and a border of four that is not negative and leaves room inside the rect; a
    // region's page, rectangle and border become the sprite's. The message names what is wrong
    // (an unknown region by its name and its atlas's).
    bool Complete(Assets& assets, std::string& error);

    bool HasBorder() const {
        return border.size() == 4 && (border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0);
    }

    mutable TextureId textureId = 0;  // set by the renderer
    mutable bool textureTried = false;
};

}  // namespace lf
