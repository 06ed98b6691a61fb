#include "engine/render/renderer.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>

#include "engine/object/world.h"
#include "engine/data/assets.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_preload.h"

namespace lf {

void SpriteRenderer::OnEnable() {
    if (Renderer* r = GetWorld().Get<Renderer>()) r->AddSprite(*this);
}
void SpriteRenderer::OnDisable() {
    if (Renderer* r = GetWorld().Get<Renderer>()) r->RemoveSprite(*this);
}

Renderer::Renderer(Backend& backend, Assets& assets) : backend_(backend), assets_(assets) {
    sprites_.reserve(1024);
    order_.reserve(1024);
}

void Renderer::AddCamera(Camera& c) { cameras_.push_back(&c); }
void Renderer::RemoveCamera(Camera& c) { cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &c), cameras_.end()); }

Camera* Renderer::MainCamera() const {
    for (Camera* c : cameras_) {
        if (c->isMain) return c;
    }
    return nullptr;
}

void Renderer::AddSprite(SpriteRenderer& s) {
    if (s.listSlot_ >= 0) return;  // listed already
    s.drawOrder_ = nextDrawOrder_++;
    s.listSlot_ = static_cast<int64_t>(sprites_.size());
    sprites_.push_back(&s);
}

void Renderer::RemoveSprite(SpriteRenderer& s) {
    const int64_t slot = s.listSlot_;
    if (slot < 0 || static_cast<size_t>(slot) >= sprites_.size() || sprites_[static_cast<size_t>(slot)] != &s) return;
    // The last one takes its place: the list's order is not the draw order (Draw sorts by
    // sorting order, then by when each was enabled), so a removal costs the same however many
    // sprites there are (a pool of a hundred thousand notes filled at the start of a run).
    SpriteRenderer* last = sprites_.back();
    sprites_[static_cast<size_t>(slot)] = last;
    last->listSlot_ = slot;
    sprites_.pop_back();
    s.listSlot_ = -1;
}

void Renderer::SetPreload(std::shared_ptr<TexturePreload> preload) { preload_ = std::move(preload); }

TextureId Renderer::MakePreloaded(int index) {
    const std::string path = preload_->AssetPath(index);
    RgbaImage image;
    std::string error;
    TextureId id = 0;
    if (preload_->Take(index, image, error)) {
        id = backend_.CreateTexture(image.Width(), image.Height(), image.Pixels());
        if (!id) error = "the back-end cannot make a " + std::to_string(image.Width()) + "x" +
                         std::to_string(image.Height()) + " texture of it";
    }
    image.Reset();  // the texture has the pixels now
    if (!id) Log::Error("Texture '" + path + "' cannot be loaded: " + error);
    textures_[path] = id;
    return id;
}

void Renderer::MakePreloadedTextures() {
    if (!preload_) return;
    // One a frame: a page's upload takes milliseconds, and the frame's own drawing makes any it
    // needs at once.
    if (const int decoded = preload_->NextDecoded(); decoded >= 0) MakePreloaded(decoded);
    if (!preload_->Done()) return;
    preload_.reset();
#if defined(__GLIBC__)
    // The decoded pages were megabytes each; glibc keeps that much freed memory in its heap (its
    // bar for handing memory back rises with the large blocks freed), so hand it back now.
    malloc_trim(0);
#endif
}

TextureId Renderer::TextureFor(const Sprite& sprite) {
    if (sprite.textureTried) return sprite.textureId;
    sprite.textureTried = true;
    auto it = textures_.find(sprite.texture);
    if (it != textures_.end()) return sprite.textureId = it->second;
    // Drawn before its decode was picked up: wait for this one picture.
    if (const int preloaded = preload_ ? preload_->Find(sprite.texture) : -1; preloaded >= 0)
        return sprite.textureId = MakePreloaded(preloaded);
    std::filesystem::path file;
    std::string error;
    TextureId id = 0;
    if (assets_.Resolve(sprite.texture, file, error)) id = backend_.LoadTexture(file.string(), error);
    if (!id) Log::Error("Texture '" + sprite.texture + "' cannot be loaded: " + error);
    textures_[sprite.texture] = id;
    return sprite.textureId = id;
}

void Renderer::Draw() {
    Camera* cam = MainCamera();
    backend_.BeginFrame(cam ? cam->backgroundColor : Color::Black());
    if (cam) {
        order_.assign(sprites_.begin(), sprites_.end());
        // Same sorting order: the one enabled first draws first. (std::sort does not allocate.)
        std::sort(order_.begin(), order_.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
            return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->drawOrder_ < b->drawOrder_;
        });
        const float ppu = cam->PixelsPerUnit();
        for (SpriteRenderer* s : order_) {
            const Transform& t = s->GetTransform();
            Vec3 scale = t.LossyScale();
            Quad q;
            q.color = s->color;
            Vec2 sizeWorld = s->size;
            Vec2 pivot{0.5f, 0.5f};
            if (s->sprite) {
                q.texture = TextureFor(*s->sprite);
                const auto& r = s->sprite->rect;
                TextureInfo info = backend_.GetTextureInfo(q.texture);
                float w = r.size() == 4 ? r[2] : static_cast<float>(info.width);
                float h = r.size() == 4 ? r[3] : static_cast<float>(info.height);
                if (r.size() == 4) {
                    q.srcX = r[0];
                    q.srcY = r[1];
                    q.srcW = r[2];
                    q.srcH = r[3];
                }
                float sppu = s->sprite->pixelsPerUnit > 0 ? s->sprite->pixelsPerUnit : 100;
                if (s->drawMode == SpriteRenderer::DrawMode::Simple) sizeWorld = {w / sppu, h / sppu};
                pivot = s->sprite->pivot;
            }
            sizeWorld = {sizeWorld.x * scale.x, sizeWorld.y * scale.y};
            if (sizeWorld.x == 0 || sizeWorld.y == 0 || q.color.a <= 0) continue;
            // The pivot sits at the object's position; the quad's centre is offset from it.
            Vec3 centre = t.Position() + t.Rotation().Rotate({(0.5f - pivot.x) * sizeWorld.x, (0.5f - pivot.y) * sizeWorld.y, 0});
            q.center = cam->WorldToScreenPoint(centre);
            q.size = {std::abs(sizeWorld.x) * ppu, std::abs(sizeWorld.y) * ppu};
            q.angleDegrees = -t.Rotation().ZDegrees();
            backend_.Draw(q);
        }
    }
    for (auto& overlay : overlays_) overlay(backend_);
    backend_.EndFrame();
    // After the present, in the time the frame would wait for the next one anyway.
    MakePreloadedTextures();
}

}  // namespace lf
