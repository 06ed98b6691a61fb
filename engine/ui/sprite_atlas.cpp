#include "engine/ui/sprite_atlas.h"

namespace lf {

const Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

namespace {

// Reads one sprite; `where` is its place in the file for messages, as a JSON pointer
// ("/sprites/coin").
bool ReadSprite(const Json& in, const std::string& defaultTexture, const std::string& where, Sprite& out,
                std::string& error) {
    if (!in.is_object()) {
        JsonExpected(error, "a sprite object", in);
        error = where + ": " + error;
        return false;
    }
    if (!FromJson(in, out, error)) {
        error = JsonErrorUnder(where, error);
        return false;
    }
    if (out.texture.empty()) out.texture = defaultTexture;
    if (out.texture.empty()) {
        error = where + ": no texture (the sprite has no \"texture\" and neither has the atlas)";
        return false;
    }
    if (!out.rect.empty() && out.rect.size() != 4) {
        error = where + "/rect: expected [x, y, w, h], got " + std::to_string(out.rect.size()) + " numbers";
        return false;
    }
    return true;
}

}  // namespace

bool SpriteAtlas::LoadAsset(const Json& data, SpriteAtlas& out, AssetLoad& /*load*/, std::string& error) {
    if (!data.is_object()) return JsonExpected(error, "an object with \"sprites\"", data);
    std::string defaultTexture;
    if (auto it = data.find("texture"); it != data.end()) {
        if (!it->is_string()) {
            JsonExpected(error, "a texture file path", *it);
            error = "/texture: " + error;
            return false;
        }
        defaultTexture = it->get<std::string>();
    }
    auto sprites = data.find("sprites");
    if (sprites == data.end()) {
        error = "no \"sprites\" in the atlas";
        return false;
    }
    // Read into a scratch atlas: `out` changes only when the whole file is good.
    SpriteAtlas read;
    if (sprites->is_object()) {
        for (auto it = sprites->begin(); it != sprites->end(); ++it) {
            Sprite s;
            const std::string where = "/sprites/" + JsonPointerStep(it.key());
            if (!ReadSprite(it.value(), defaultTexture, where, s, error)) return false;
            read.sprites_[it.key()] = std::move(s);
        }
    } else if (sprites->is_array()) {
        for (size_t i = 0; i < sprites->size(); ++i) {
            const Json& entry = (*sprites)[i];
            const std::string where = "/sprites/" + std::to_string(i);
            auto name = entry.is_object() ? entry.find("name") : entry.end();
            if (!entry.is_object() || name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
                error = where + ": expected a sprite with a \"name\", got " + JsonGot(entry);
                return false;
            }
            const std::string key = name->get<std::string>();
            if (read.sprites_.count(key)) {
                error = where + ": the name '" + key + "' is used twice";
                return false;
            }
            Sprite s;
            if (!ReadSprite(entry, defaultTexture, where, s, error)) return false;
            read.sprites_[key] = std::move(s);
        }
    } else {
        JsonExpected(error, "an object of named sprites or a list of sprites", *sprites);
        error = "/sprites: " + error;
        return false;
    }
    out.sprites_ = std::move(read.sprites_);
    return true;
}

}  // namespace lf
