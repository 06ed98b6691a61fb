// The back-end for tests and the headless driver: no window and no drawing, a fixed 1/60 s
// a frame, events pushed in by whoever drives it, and a record of what it was asked to do. Its
// frames go through the same batching as the window's (keeping only the runs, not the vertices),
// so they count draw calls alike.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/glyph_cache.h"
#include "engine/backend/glyph_pages.h"
#include "engine/backend/quad_batch.h"
#include "engine/backend/texture_table.h"

namespace lf {

// The last rumble asked for, and how many have been asked for so far.
struct RumbleRecord {
    float lowStrength = 0;
    float highStrength = 0;
    uint32_t durationMs = 0;
    int count = 0;
};

// The window's fullscreen as last asked for, and how many times it has been asked for.
struct FullscreenRecord {
    bool on = false;
    int count = 0;
};

class HeadlessBackend : public Backend, private GlyphPages {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr Vec2 kScreenSize{1080, 1920};

    bool IsHeadless() const override { return true; }
    Vec2 ScreenSize() const override { return kScreenSize; }
    void PollEvents(std::vector<PlatformEvent>& out) override;
    double RealDeltaSeconds() override { return kFrameSeconds; }
    void WaitForNextFrame(int /*targetFrameRate*/) override {}
    // Nothing is shown: a frame is "presented" as it ends, after no delay unless a test sets one
    // to stand for a display's.
    double PresentDelaySeconds() const override { return presentDelay_; }
    void SetPresentDelay(double seconds) { presentDelay_ = seconds; }
    int64_t LastPresentNs() const override { return 0; }

    // Reads the image (PNG or BMP) only for its size; SDL's video is not started for it.
    TextureId LoadTexture(const std::string& path, std::string& error) override;
    TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
    TextureInfo GetTextureInfo(TextureId id) const override;
    void DestroyTexture(TextureId id) override;
    int64_t TexturesCreated() const override { return texturesCreated_; }

    // Fonts are opened and texts measured with SDL2_ttf, as in the window; glyphs get their
    // boxes and places in atlas pages as in the window, and no pixels.
    FontId LoadFont(const std::string& path, int pixelSize, std::string& error) override;
    TextMetrics FontMetrics(FontId font) const override { return glyphs_.Metrics(font); }
    const Glyph* GlyphOf(FontId font, char32_t codepoint) override { return glyphs_.GlyphOf(font, codepoint); }
    int Kerning(FontId font, char32_t left, char32_t right) override { return glyphs_.Kerning(font, left, right); }
    Vec2 MeasureText(FontId font, std::string_view utf8) override { return glyphs_.Measure(font, utf8); }
    int64_t GlyphsRasterised() const override { return glyphs_.GlyphsRasterised(); }

    void BeginFrame(Color clear) override;
    void Draw(const Quad& quad) override;
    void DrawTriangles(TextureId texture, const Vertex* vertices, int count,
                       BlendMode blend = BlendMode::Alpha) override;
    void EndFrame() override;
    DrawCounts LastFrameDrawCounts() const override { return counts_; }
    // Refused: there is no picture to save.
    bool RequestScreenshot(const std::string& path, std::string& error) override;
    bool FinishScreenshot(std::string& error) override;

    void Rumble(float lowStrength, float highStrength, uint32_t durationMs) override;
    void SetCursorVisible(bool visible) override { cursorVisible_ = visible; }
    // Recorded; there is no window to change, so it always succeeds.
    bool SetFullscreen(bool on, std::string& /*error*/) override {
        fullscreen_.on = on;
        ++fullscreen_.count;
        return true;
    }
    bool Fullscreen() const override { return fullscreen_.on; }

    // Queues an event for the next PollEvents, after those already queued.
    void PushEvent(const PlatformEvent& event) { pending_.push_back(event); }

    // Quads asked for between the last BeginFrame and EndFrame (also those that show nothing).
    int QuadsLastFrame() const { return quadsLastFrame_; }
    // Triangles drawn between the last BeginFrame and EndFrame (DrawTriangles).
    int TrianglesLastFrame() const { return trianglesLastFrame_; }
    // The textures drawn from between the last BeginFrame and EndFrame (quads and triangles),
    // each once, in the order first drawn; plain colour (texture 0) is not one.
    const std::vector<TextureId>& TexturesLastFrame() const { return texturesLastFrame_; }
    // Frames ended so far.
    int64_t FramesEnded() const { return framesEnded_; }
    // While kept (tests that look at what was drawn where), the quads of the last frame, in the
    // order asked for; off by default, as keeping them takes memory every frame.
    void KeepQuads(bool keep) { keepQuads_ = keep; }
    bool KeepsQuads() const { return keepQuads_; }
    const std::vector<Quad>& KeptQuadsLastFrame() const { return keptLastFrame_; }
    const RumbleRecord& LastRumble() const { return rumble_; }
    const FullscreenRecord& FullscreenCalls() const { return fullscreen_; }
    bool CursorVisible() const { return cursorVisible_; }
    // Textures alive now (made and not yet destroyed), and the size of the table that holds
    // them: the highest id given out so far.
    size_t LiveTextures() const { return textures_.Live(); }
    size_t TextureSlots() const { return textures_.Slots(); }

private:
    struct TextureEntry {
        TextureInfo info;
        int64_t drawnInFrame = -1;  // the last frame (by FramesEnded) that drew from it
    };
    TextureId AddTexture(int width, int height);
    TextureId CreatePage(int width, int height) override { return AddTexture(width, height); }
    bool TakesPixels() const override { return false; }
    void Upload(TextureId, int, int, int, int, const uint32_t*, int) override {}
    void SetWhiteTexel(TextureId page, int x, int y, int width, int height) override {
        batch_.SetWhiteTexel(page, x, y, width, height);
    }
    void NoteDrawnFrom(TextureId texture);

    GlyphCache glyphs_{*this};
    int64_t texturesCreated_ = 0;
    std::vector<PlatformEvent> pending_;
    TextureTable<TextureEntry> textures_;
    std::vector<TextureId> texturesThisFrame_;
    std::vector<TextureId> texturesLastFrame_;
    QuadBatch batch_{2048, QuadBatch::Keep::RunsOnly};
    DrawCounts counts_;
    bool frameOpen_ = false;
    int quadsThisFrame_ = 0;
    int quadsLastFrame_ = 0;
    int trianglesThisFrame_ = 0;
    int trianglesLastFrame_ = 0;
    int64_t framesEnded_ = 0;
    bool keepQuads_ = false;
    std::vector<Quad> keptThisFrame_;
    std::vector<Quad> keptLastFrame_;
    RumbleRecord rumble_;
    FullscreenRecord fullscreen_;
    bool cursorVisible_ = true;
    double presentDelay_ = 0;
};

}  // namespace lf
