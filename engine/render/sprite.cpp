/*
 * Reads a sprite from JSON and settles where its picture comes from. LoadAsset parses into a local
 * sprite, then Complete checks the fields and, for a sprite that names an atlas region, loads the
 * atlas and copies the region's page and rect into the sprite. The renderer then works from
 * texture and rect alone. The border is checked last, once the rect is final.
 */
#include "engine/render/sprite.h"

#include <cmath>

#include "engine/render/texture_atlas.h"

namespace lf {
namespace {

// to_string gives six decimals: 12.500000 is cut to 12.5, and 3.000000 first to "3." and then to
// 3.
std::string Number(float v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// The border against the rect it sits in (when the rect is known).
bool CheckBorder(const std::vector<float>& border, const std::vector<float>& rect, std::string& error) {
    if (border.empty()) return true;
    if (border.size() != 4) {
        error = "/border: expected [left, top, right, bottom], got " + std::to_string(border.size()) + " numbers";
        return false;
    }
    for (float b : border) {
        // Written as !(b >= 0) so that NaN, for which b >= 0 is false, is refused too; isfinite
        // catches infinity.
        if (!(b >= 0) || !std::isfinite(b)) {
            error = "/border: expected texels of 0 or more, got " + Number(b);
            return false;
        }
    }
    // An empty rect means the whole texture, whose size is not known here, so the fit goes
    // unchecked. Opposite edges may meet: 8 + 8 passes in a width of 16, 8 + 9 does not.
    if (rect.size() == 4 && (border[0] + border[2] > rect[2] || border[1] + border[3] > rect[3])) {
        error = "/border: [" + Number(border[0]) + ", " + Number(border[1]) + ", " + Number(border[2]) + ", " +
                Number(border[3]) + "] does not fit in the sprite's " + Number(rect[2]) + "x" + Number(rect[3]) +
                " texels";
        return false;
    }
    return true;
}

}  // namespace

bool Sprite::LoadAsset(const Json& data, Sprite& out, AssetLoad& load, std::string& error) {
    if (!data.is_object()) return JsonExpected(error, "a sprite object", data);
    Sprite read;
    if (!FromJson(data, read, error) || !read.Complete(load.assets, error)) return false;
    out = std::move(read);
    return true;
}

bool Sprite::Complete(Assets& assets, std::string& error) {
    if (!rect.empty() && rect.size() != 4) {
        error = "/rect: expected [x, y, w, h], got " + std::to_string(rect.size()) + " numbers";
        return false;
    }
    if (region.empty()) {
        if (!atlas.empty()) {
            error = "/region: the sprite names the atlas '" + atlas + "' but none of its regions";
            return false;
        }
        if (texture.empty()) {
            error = "no texture (a sprite names a \"texture\", or an \"atlas\" and one of its \"region\"s)";
            return false;
        }
        return CheckBorder(border, rect, error);
    }
    if (atlas.empty()) {
        error = "/atlas: the sprite names the region '" + region + "' but no atlas";
        return false;
    }
    // The region fills these two in below, so a second call on a sprite already completed from a
    // region is refused here.
    if (!texture.empty() || !rect.empty()) {
        error = "/region: the sprite names the region '" + region +
                "' and a texture or rect of its own; its region gives both";
        return false;
    }
    std::string problem;
    const TextureAtlas* found = assets.Load<TextureAtlas>(atlas, problem);
    if (found == nullptr) {
        error = "/atlas: " + problem;
        return false;
    }
    const TextureAtlas::Region* r = found->Find(region);
    if (r == nullptr) {
        error = "/region: the atlas '" + atlas + "' has no region '" + region + "'";
        return false;
    }
    texture = r->texture;
    rect.assign(r->rect, r->rect + 4);
    // A border of [0, 0, 0, 0] is not empty, so a sprite can use it to switch the region's border
    // off.
    if (border.empty() && r->hasBorder) border.assign(r->border, r->border + 4);
    return CheckBorder(border, rect, error);
}

}  // namespace lf
