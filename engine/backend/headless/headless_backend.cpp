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

void HeadlessBackend::DestroyTexture(TextureId id) { textures_.Remove(id); }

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
    quadsThisFrame_ = 0;
    trianglesThisFrame_ = 0;
    statsThisFrame_ = {};
    boundTexture_ = 0;
}

void HeadlessBackend::CountDraw(TextureId texture) {
    ++statsThisFrame_.drawCalls;
    if (texture != 0 && texture != boundTexture_) {
        ++statsThisFrame_.textureBinds;
        boundTexture_ = texture;
    }
}

void HeadlessBackend::Draw(const Quad& quad) {
    ++quadsThisFrame_;
    CountDraw(quad.texture);
}

void HeadlessBackend::DrawTriangles(TextureId texture, const Vertex* vertices, int count) {
    if (vertices == nullptr || count < 3) return;
    trianglesThisFrame_ += count / 3;
    CountDraw(texture);
}

void HeadlessBackend::EndFrame() {
    quadsLastFrame_ = quadsThisFrame_;
    quadsThisFrame_ = 0;
    trianglesLastFrame_ = trianglesThisFrame_;
    trianglesThisFrame_ = 0;
    statsLastFrame_ = statsThisFrame_;
    statsThisFrame_ = {};
    ++framesEnded_;
}

bool HeadlessBackend::SaveScreenshot(const std::string& /*path*/, std::string& error) {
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
