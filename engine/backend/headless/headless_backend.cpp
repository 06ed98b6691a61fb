#include "engine/backend/headless/headless_backend.h"

#include <SDL.h>

namespace lf {

void HeadlessBackend::PollEvents(std::vector<PlatformEvent>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

TextureId HeadlessBackend::LoadTexture(const std::string& path, std::string& error) {
    // SDL_LoadBMP needs no SDL_Init, so the headless game never starts SDL's video.
    SDL_Surface* surface = SDL_LoadBMP(path.c_str());
    if (surface == nullptr) {
        error = "cannot load the image '" + path + "': " + SDL_GetError();
        return 0;
    }
    TextureId id = AddTexture(surface->w, surface->h);
    SDL_FreeSurface(surface);
    return id;
}

TextureId HeadlessBackend::CreateTexture(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || rgba == nullptr) return 0;
    return AddTexture(width, height);
}

TextureId HeadlessBackend::AddTexture(int width, int height) { return textures_.Add({width, height}); }

TextureInfo HeadlessBackend::GetTextureInfo(TextureId id) const {
    const TextureInfo* info = textures_.Find(id);
    return info != nullptr ? *info : TextureInfo{};
}

void HeadlessBackend::DestroyTexture(TextureId id) {
    // As the window does: what was gathered with it is sent before it goes.
    if (frameOpen_ && batch_.TextureGone(id)) batch_.MarkAllSent();
    textures_.Remove(id);
}

FontId HeadlessBackend::LoadFont(const std::string& path, int pixelSize, std::string& error) {
    return fonts_.Load(path, pixelSize, error);
}

TextureId HeadlessBackend::RenderText(FontId font, std::string_view utf8) {
    if (utf8.empty() || fonts_.Metrics(font).height == 0) return 0;
    Vec2 size = fonts_.Measure(font, utf8);
    if (size.x <= 0 || size.y <= 0) return 0;
    ++textRenders_;
    return AddTexture(static_cast<int>(size.x), static_cast<int>(size.y));
}

void HeadlessBackend::BeginFrame(Color /*clear*/) {
    frameOpen_ = true;
    batch_.Clear();
    quadsThisFrame_ = 0;
    trianglesThisFrame_ = 0;
}

void HeadlessBackend::Draw(const Quad& quad) {
    ++quadsThisFrame_;
    if (quad.texture == 0) {
        batch_.AddQuad(quad, {});
    } else if (const TextureInfo* info = textures_.Find(quad.texture)) {
        batch_.AddQuad(quad, *info);
    }
}

void HeadlessBackend::DrawTriangles(TextureId texture, const Vertex* vertices, int count, BlendMode blend) {
    if (vertices == nullptr || count <= 0) return;
    trianglesThisFrame_ += count / 3;
    if (texture == 0 || textures_.Find(texture) != nullptr) batch_.AddTriangles(texture, blend, vertices, count);
}

void HeadlessBackend::EndFrame() {
    frameOpen_ = false;
    counts_ = batch_.Counts();
    quadsLastFrame_ = quadsThisFrame_;
    quadsThisFrame_ = 0;
    trianglesLastFrame_ = trianglesThisFrame_;
    trianglesThisFrame_ = 0;
    ++framesEnded_;
}

bool HeadlessBackend::RequestScreenshot(const std::string& /*path*/, std::string& error) {
    error = "no frame to save: the headless game draws nothing";
    return false;
}

bool HeadlessBackend::FinishScreenshot(std::string& error) {
    error = "no frame to save: the headless game draws nothing";
    return false;
}

void HeadlessBackend::Rumble(float lowStrength, float highStrength, uint32_t durationMs) {
    rumble_.lowStrength = lowStrength;
    rumble_.highStrength = highStrength;
    rumble_.durationMs = durationMs;
    ++rumble_.count;
}

}  // namespace lf
