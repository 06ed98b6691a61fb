/*
 * Fills a table of named sprites from JSON and looks them up by name. LoadAsset reads the
 * file-wide texture and atlas defaults, then takes one of three paths: every region of a packed
 * atlas, an object keyed by sprite name, or a list whose entries carry their names. The last two
 * send each entry through ReadSprite, which fills gaps from the defaults and completes the sprite.
 * The first failure ends the load with a message in `error`.
 */
#include "engine/ui/sprite_atlas.h"

#include "engine/render/texture_atlas.h"

namespace lf {

const Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
    auto it = sprites_.find(name);
    // The pointer leads into this atlas's own table. Loading into the same atlas again replaces
    // the entries, so it must not be kept across a load.
    return it == sprites_.end() ? nullptr : &it->second;
}

namespace {

// What a sprite of the file takes when it does not say.
struct Defaults {
    std::string texture;
    std::string atlas;
};

// Reads one sprite; `where` is its place in the file for messages, as a JSON pointer
// ("/sprites/coin").
bool ReadSprite(const Json& in, const Defaults& defaults, Assets& assets, const std::string& where, Sprite& out,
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
    // With both defaults set, an entry that gives only a region takes the default atlas, while one
    // that gives no region, atlas or texture takes the default texture.
    if (!out.region.empty() && out.atlas.empty()) out.atlas = defaults.atlas;
    if (out.region.empty() && out.atlas.empty() && out.texture.empty()) out.texture = defaults.texture;
    if (out.texture.empty() && out.region.empty() && out.atlas.empty()) {
        error = where + ": no texture (the sprite has no \"texture\" and neither has the atlas)";
        return false;
    }
    // Runs after the defaults are filled in, so that Complete sees the fields the sprite ends up
    // with.
    if (!out.Complete(assets, error)) {
        error = JsonErrorUnder(where, error);
        return false;
    }
    return true;
}

bool ReadString(const Json& data, const char* key, const char* what, std::string& out, std::string& error) {
    auto it = data.find(key);
    // A missing key is no error: `out` keeps what it held.
    if (it == data.end()) return true;
    if (!it->is_string()) {
        JsonExpected(error, what, *it);
        error = std::string("/") + key + ": " + error;
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

bool SpriteAtlas::LoadAsset(const Json& data, SpriteAtlas& out, AssetLoad& load, std::string& error) {
    if (!data.is_object()) return JsonExpected(error, "an object with \"sprites\"", data);
    Defaults defaults;
    if (!ReadString(data, "texture", "a texture file path", defaults.texture, error) ||
        !ReadString(data, "atlas", "an atlas file path", defaults.atlas, error)) {
        return false;
    }
    auto sprites = data.find("sprites");
    // Read into a scratch atlas: `out` changes only when the whole file is good.
    SpriteAtlas read;
    // Taken only when the "sprites" key is absent. When it is present, the atlas serves just as a
    // default for the entries.
    if (sprites == data.end() && !defaults.atlas.empty()) {
        // Every region of the packed atlas, by its own name.
        std::string problem;
        const TextureAtlas* packed = load.assets.Load<TextureAtlas>(defaults.atlas, problem);
        if (packed == nullptr) {
            error = "/atlas: " + problem;
            return false;
        }
        for (const std::string& name : packed->RegionNames()) {
            Sprite s;
            s.atlas = defaults.atlas;
            s.region = name;
            if (!s.Complete(load.assets, error)) return false;
            read.sprites_[name] = std::move(s);
        }
        out.sprites_ = std::move(read.sprites_);
        return true;
    }
    if (sprites == data.end()) {
        error = "no \"sprites\" in the atlas";
        return false;
    }
    if (sprites->is_object()) {
        for (auto it = sprites->begin(); it != sprites->end(); ++it) {
            Sprite s;
            const std::string where = "/sprites/" + JsonPointerStep(it.key());
            if (!ReadSprite(it.value(), defaults, load.assets, where, s, error)) return false;
            read.sprites_[it.key()] = std::move(s);
        }
    } else if (sprites->is_array()) {
        for (size_t i = 0; i < sprites->size(); ++i) {
            const Json& entry = (*sprites)[i];
            const std::string where = "/sprites/" + std::to_string(i);
            auto name = entry.is_object() ? entry.find("name") : entry.end();
            // The order of these tests matters: for an entry that is no object, or has no name,
            // `name` is end() and must not be dereferenced.
            if (!entry.is_object() || name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
                error = where + ": expected a sprite with a \"name\", got " + JsonGot(entry);
                return false;
            }
            const std::string key = name->get<std::string>();
            // Storing by key would silently replace the earlier sprite, so a repeat is refused:
            // names "a", "b", "a" fail at /sprites/2.
            if (read.sprites_.count(key)) {
                error = where + ": the name '" + key + "' is used twice";
                return false;
            }
            Sprite s;
            if (!ReadSprite(entry, defaults, load.assets, where, s, error)) return false;
            read.sprites_[key] = std::move(s);
        }
    } else {
        JsonExpected(error, "an object of named sprites or a list of sprites", *sprites);
        error = "/sprites: " + error;
        return false;
    }
    // Reached only once every entry has been read. The old table is replaced whole, not merged
    // with the new one.
    out.sprites_ = std::move(read.sprites_);
    return true;
}

}  // namespace lf
