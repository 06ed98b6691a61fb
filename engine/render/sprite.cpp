#include "engine/render/sprite.h"

#include "engine/render/texture_atlas.h"

namespace lf {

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
        return true;
    }
    if (atlas.empty()) {
        error = "/atlas: the sprite names the region '" + region + "' but no atlas";
        return false;
    }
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
    return true;
}

}  // namespace lf
