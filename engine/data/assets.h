// Read-only data assets (the catalogue, sound library, template lists, ...) loaded once by
// file path below the assets folder and shared by reference for the whole run. Paths that
// start with "generated/" name the art the build makes (atlas pages and their descriptions),
// which lives in a folder of its own beside the program rather than in the assets folder.
// A type is an asset when it can load itself:
//   static bool LoadAsset(const lf::Json& data, T& out, lf::AssetLoad& load, std::string& error);
// or when it is a plain record (a static Fields), read from its JSON file as it stands.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/audio/audio_clip.h"
#include "engine/json/json_record.h"

namespace lf {

class Assets;
class GameObject;
class World;

// Handed to an asset's loader: where it is, the store to load what it refers to, and the world
// that templates are built in (null when the store has none).
struct AssetLoad {
    Assets& assets;
    std::string path;  // as given, relative to the assets folder
    World* world = nullptr;
};

template <class T>
concept SelfLoadingAsset = requires(const Json& data, T& out, AssetLoad& load, std::string& error) {
    { T::LoadAsset(data, out, load, error) } -> std::same_as<bool>;
};

template <class T>
concept AssetType = SelfLoadingAsset<T> || JsonRecord<T>;

// An asset that data may also write in place, as the value itself, where a setting takes one
// (a sprite: {"atlas": ..., "region": ...}); the type says so with `kWrittenInPlace = true`.
template <class T>
concept InPlaceAsset = AssetType<T> && requires { requires T::kWrittenInPlace; };

class Assets {
public:
    // The start of the asset paths that name files of the generated folder.
    static constexpr std::string_view kGeneratedPrefix = "generated/";

    explicit Assets(std::filesystem::path root, std::filesystem::path generatedRoot = {});

    const std::filesystem::path& Root() const { return root_; }
    // The folder of the generated art; empty when none was found.
    const std::filesystem::path& GeneratedRoot() const { return generatedRoot_; }
    // The world that assets holding templates are built in.
    void SetWorld(World* world) { world_ = world; }
    // The file of an asset path. Paths are relative to the assets folder (or, after
    // "generated/", to the generated folder) and may not leave it.
    bool Resolve(std::string_view path, std::filesystem::path& out, std::string& error) const;
    // The JSON of an asset file, through JsonReader (a regular file of at most
    // read_limits::kAssetBytes); the message names the file.
    bool ReadJson(std::string_view path, Json& out, std::string& error) const;

    // The asset at `path`, loaded on first use; null with a message naming the file otherwise.
    template <AssetType T>
    const T* Load(std::string_view path, std::string& error) {
        std::string key(path);
        auto it = cache_.find(key);
        if (it != cache_.end()) {
            if (it->second.type != std::type_index(typeid(T))) {
                error = key + ": already loaded as another kind of asset";
                return nullptr;
            }
            return static_cast<const T*>(it->second.data.get());
        }
        Json data;
        if (!ReadJson(key, data, error)) return nullptr;
        auto asset = std::make_shared<T>();
        bool ok;
        if constexpr (SelfLoadingAsset<T>) {
            AssetLoad load{*this, key, world_};
            ok = T::LoadAsset(data, *asset, load, error);
        } else {
            ok = FromJson(data, *asset, error);
        }
        if (!ok) {
            error = key + ": " + error;
            return nullptr;
        }
        const T* raw = asset.get();
        cache_[key] = Entry{std::type_index(typeid(T)), std::static_pointer_cast<const void>(asset)};
        return raw;
    }

    // An asset written in place (an object rather than a path), read once for each distinct
    // value and shared like a file's; null with the reason otherwise.
    template <InPlaceAsset T>
    const T* LoadInPlace(const Json& data, std::string& error) {
        std::string key = std::string(typeid(T).name()) + " " + JsonDump(data);
        auto it = inPlace_.find(key);
        if (it != inPlace_.end()) return static_cast<const T*>(it->second.get());
        auto asset = std::make_shared<T>();
        bool ok;
        if constexpr (SelfLoadingAsset<T>) {
            AssetLoad load{*this, "", world_};
            ok = T::LoadAsset(data, *asset, load, error);
        } else {
            ok = FromJson(data, *asset, error);
        }
        if (!ok) return nullptr;
        const T* raw = asset.get();
        inPlace_[std::move(key)] = std::static_pointer_cast<const void>(asset);
        return raw;
    }

    // Puts an asset in place by hand (tests build small catalogues this way).
    template <class T>
    const T* Put(std::string path, std::shared_ptr<T> asset) {
        const T* raw = asset.get();
        cache_[std::move(path)] = Entry{std::type_index(typeid(T)), std::static_pointer_cast<const void>(asset)};
        return raw;
    }

    // The clip of an audio file (its data are read later, by the audio system).
    const AudioClip* Clip(std::string_view path, std::string& error);

    // Template (prefab) roots, loaded into the engine's hidden scene of templates.
    GameObject* Template(std::string_view path) const;
    void PutTemplate(std::string path, GameObject* root);

private:
    struct Entry {
        std::type_index type = std::type_index(typeid(void));
        std::shared_ptr<const void> data;
    };
    std::filesystem::path root_;
    std::filesystem::path generatedRoot_;
    World* world_ = nullptr;
    std::map<std::string, Entry, std::less<>> cache_;
    std::map<std::string, std::shared_ptr<const void>, std::less<>> inPlace_;  // by type and value
    std::map<std::string, GameObject*, std::less<>> templates_;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace lf
