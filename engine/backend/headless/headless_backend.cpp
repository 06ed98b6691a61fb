/*
 * Stands in for a window by recording draw calls instead of showing them. Between BeginFrame and
 * EndFrame, quads and triangles add to the "this frame" counters and lists and to the batch;
 * EndFrame moves the results to the "last frame" members, which callers read until the next
 * EndFrame. Loaded images, created textures and the glyph cache's atlas pages share one texture
 * table, which holds sizes and no pixels.
 */
#include "engine/backend/headless/headless_backend.h"

#include <SDL.h>

#include "engine/backend/image_file.h"

namespace lf {

void HeadlessBackend::PollEvents(std::vector<PlatformEvent>& out) {
    // Appended, so what the caller already has in `out` stays; clearing the queue then delivers
    // each event once.
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

TextureId HeadlessBackend::LoadTexture(const std::string& path, std::string& error) {
    // Decoding needs no SDL_Init, so the headless game never starts SDL's video.
    SDL_Surface* surface = ImageFile::Load(path, error);
    if (surface == nullptr) return 0;
    TextureId id = AddTexture(surface->w, surface->h);
    SDL_FreeSurface(surface);
    return id;
}

TextureId HeadlessBackend::CreateTexture(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || rgba == nullptr) return 0;
    return AddTexture(width, height);
}

// Glyph atlas pages come through here too, so they count among the textures created.
TextureId HeadlessBackend::AddTexture(int width, int height) {
    ++texturesCreated_;
    return textures_.Add({{width, height}});
}

TextureInfo HeadlessBackend::GetTextureInfo(TextureId id) const {
    const TextureEntry* entry = textures_.Find(id);
    return entry != nullptr ? entry->info : TextureInfo{};
}

void HeadlessBackend::NoteDrawnFrom(TextureId texture) {
    TextureEntry* entry = textures_.Find(texture);
    // The stamp keeps the list free of duplicates without searching it. It starts at -1, so a new
    // texture counts as undrawn even in frame 0.
    if (entry == nullptr || entry->drawnInFrame == framesEnded_) return;
    entry->drawnInFrame = framesEnded_;
    texturesThisFrame_.push_back(texture);
}

void HeadlessBackend::DestroyTexture(TextureId id) {
    // As the window does: what was gathered with it is sent before it goes.
    if (frameOpen_ && batch_.TextureGone(id)) batch_.MarkAllSent();
    batch_.ForgetWhiteTexel(id);
    textures_.Remove(id);
}

FontId HeadlessBackend::LoadFont(const std::string& path, int pixelSize, std::string& error) {
    return glyphs_.Load(path, pixelSize, error);
}

void HeadlessBackend::BeginFrame(Color /*clear*/) {
    frameOpen_ = true;
    batch_.Clear();
    quadsThisFrame_ = 0;
    trianglesThisFrame_ = 0;
    texturesThisFrame_.clear();
    keptThisFrame_.clear();
}

void HeadlessBackend::Draw(const Quad& quad) {
    // Counted and kept before the lookup: a quad with an unknown texture shows up in the records
    // but never reaches the batch.
    ++quadsThisFrame_;
    NoteDrawnFrom(quad.texture);
    if (keepQuads_) keptThisFrame_.push_back(quad);
    if (quad.texture == 0) {
        batch_.AddQuad(quad, {});
    } else if (const TextureEntry* entry = textures_.Find(quad.texture)) {
        batch_.AddQuad(quad, entry->info);
    }
}

void HeadlessBackend::DrawTriangles(TextureId texture, const Vertex* vertices, int count, BlendMode blend) {
    if (vertices == nullptr || count <= 0) return;
    // Whole triangles only: 7 vertices count as 2.
    trianglesThisFrame_ += count / 3;
    NoteDrawnFrom(texture);
    if (texture == 0 || textures_.Find(texture) != nullptr) batch_.AddTriangles(texture, blend, vertices, count);
}

void HeadlessBackend::EndFrame() {
    frameOpen_ = false;
    // Taken before the next BeginFrame clears the batch.
    counts_ = batch_.Counts();
    quadsLastFrame_ = quadsThisFrame_;
    quadsThisFrame_ = 0;
    trianglesLastFrame_ = trianglesThisFrame_;
    trianglesThisFrame_ = 0;
    // Swapping hands the list over without copying and gets the older one's storage back for
    // reuse.
    texturesLastFrame_.swap(texturesThisFrame_);
    texturesThisFrame_.clear();
    keptLastFrame_.swap(keptThisFrame_);
    keptThisFrame_.clear();
    // Moves on last, so a texture stamped 0 in frame 0 no longer matches in frame 1 and is listed
    // again.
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
    // Each call overwrites the strengths and duration; only the count remembers earlier ones.
    rumble_.lowStrength = lowStrength;
    rumble_.highStrength = highStrength;
    rumble_.durationMs = durationMs;
    ++rumble_.count;
}

}  // namespace lf
