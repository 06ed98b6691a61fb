// Drawing: the main camera's background, then every enabled sprite in sorting order, then
// whatever overlays (the UI) have registered, through the back-end.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/backend.h"

namespace lf {

class Assets;
class Camera;
class SpriteRenderer;
class TexturePreload;
struct Sprite;

class Renderer {
public:
    Renderer(Backend& backend, Assets& assets);

    void AddCamera(Camera& c);
    void RemoveCamera(Camera& c);
    Camera* MainCamera() const;
    void AddSprite(SpriteRenderer& s);
    void RemoveSprite(SpriteRenderer& s);
    // Something drawn after the sprites, in the order added (the UI canvases).
    void AddOverlay(std::function<void(Backend&)> draw) { overlays_.push_back(std::move(draw)); }

    // Frame step 7 (and a preloaded texture made after the present).
    void Draw();
    // The texture of a sprite's picture, made the first time it is asked for (from the preload
    // when the picture is one of its own).
    TextureId TextureFor(const Sprite& sprite);
    // Pictures decoded ahead (see texture_preload.h); taken as they are decoded.
    void SetPreload(std::shared_ptr<TexturePreload> preload);
    // Makes the texture of a preloaded picture decoded by now, one a frame (after each frame's
    // present); once all are made, the preload goes, and the heap hands the pixels' memory back
    // to the system.
    void MakePreloadedTextures();
    bool Preloading() const { return preload_ != nullptr; }
    size_t SpriteCount() const { return sprites_.size(); }

private:
    Backend& backend_;
    Assets& assets_;
    std::vector<Camera*> cameras_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<SpriteRenderer*> order_;  // scratch, sorted each frame
    std::vector<std::function<void(Backend&)>> overlays_;
    TextureId MakePreloaded(int index);

    std::unordered_map<std::string, TextureId> textures_;
    std::shared_ptr<TexturePreload> preload_;
    uint64_t nextDrawOrder_ = 0;
};

}  // namespace lf
