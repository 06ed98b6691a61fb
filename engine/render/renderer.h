// Drawing: the main camera's background, then every enabled sprite in sorting order, then
// whatever overlays (the UI) have registered, through the back-end.
#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/backend.h"

namespace lf {

class Assets;
class Camera;
class SpriteRenderer;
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

    // Frame step 7.
    void Draw();
    TextureId TextureFor(const Sprite& sprite);
    size_t SpriteCount() const { return sprites_.size(); }

private:
    Backend& backend_;
    Assets& assets_;
    std::vector<Camera*> cameras_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<SpriteRenderer*> order_;  // scratch, sorted each frame
    std::vector<std::function<void(Backend&)>> overlays_;
    std::unordered_map<std::string, TextureId> textures_;
    uint64_t nextDrawOrder_ = 0;
};

}  // namespace lf
