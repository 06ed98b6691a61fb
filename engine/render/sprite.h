// A picture: a region of a texture file, its pixels per world unit and its pivot. Read as
// a data asset ({"texture": "art/note.bmp", "rect": [x, y, w, h], ...}); the texture itself
// is loaded by the renderer the first time the sprite is drawn.
#pragma once
#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/json/json_record.h"

namespace lf {

struct Sprite {
    std::string texture;         // file below the assets folder (or the generated assets)
    std::vector<float> rect;     // x, y, w, h in texels; empty: the whole texture
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};

    static void Fields(FieldsOf<Sprite>& f) {
        f("texture", &Sprite::texture);
        f("rect", &Sprite::rect);
        f("pixelsPerUnit", &Sprite::pixelsPerUnit);
        f("pivot", &Sprite::pivot);
    }

    mutable TextureId textureId = 0;  // set by the renderer
    mutable bool textureTried = false;
};

}  // namespace lf
