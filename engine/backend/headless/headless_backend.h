// The back-end for tests and the headless driver: no window and no drawing, a fixed 1/60 s
// a frame, events pushed in by whoever drives it, and a record of what it was asked to do.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/texture_table.h"
#include "engine/backend/ttf_fonts.h"

namespace lf {

// The last rumble asked for, and how many have been asked for so far.
struct RumbleRecord {
    float lowStrength = 0;
    float highStrength = 0;
    uint32_t durationMs = 0;
    int count = 0;
};

class HeadlessBackend : public Backend {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr Vec2 kScreenSize{1080, 1920};

    bool IsHeadless() const override { return true; }
    Vec2 ScreenSize() const override { return kScreenSize; }
    void PollEvents(std::vector<PlatformEvent>& out) override;
    double RealDeltaSeconds() override { return kFrameSeconds; }
    void WaitForNextFrame(int /*targetFrameRate*/) override {}

    // Reads the image only for its size (BMP); SDL is not started for it.
    TextureId LoadTexture(const std::string& path, std::string& error) override;
    TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
    TextureInfo GetTextureInfo(TextureId id) const override;
    void DestroyTexture(TextureId id) override;

    // Fonts are opened and texts measured with SDL2_ttf, as in the window; a rendered text is
    // a texture of the measured size with no pixels.
    FontId LoadFont(const std::string& path, int pixelSize, std::string& error) override;
    TextMetrics FontMetrics(FontId font) const override { return fonts_.Metrics(font); }
    Vec2 MeasureText(FontId font, std::string_view utf8) override { return fonts_.Measure(font, utf8); }
    TextureId RenderText(FontId font, std::string_view utf8) override;
    int64_t TextRenders() const override { return textRenders_; }

    void BeginFrame(Color clear) override;
    void Draw(const Quad& quad) override;
    void DrawTriangles(TextureId texture, const Vertex* vertices, int count) override;
    void EndFrame() override;
    // One draw call for each Draw and each DrawTriangles.
    FrameStats LastFrameStats() const override { return statsLastFrame_; }
    bool SaveScreenshot(const std::string& path, std::string& error) override;

    void Rumble(float lowStrength, float highStrength, uint32_t durationMs) override;
    void SetCursorVisible(bool visible) override { cursorVisible_ = visible; }

    // Queues an event for the next PollEvents, after those already queued.
    void PushEvent(const PlatformEvent& event) { pending_.push_back(event); }

    // Quads drawn between the last BeginFrame and EndFrame.
    int QuadsLastFrame() const { return quadsLastFrame_; }
    // Triangles drawn between the last BeginFrame and EndFrame (DrawTriangles).
    int TrianglesLastFrame() const { return trianglesLastFrame_; }
    // Frames ended so far.
    int64_t FramesEnded() const { return framesEnded_; }
    const RumbleRecord& LastRumble() const { return rumble_; }
    bool CursorVisible() const { return cursorVisible_; }
    // Textures alive now (made and not yet destroyed), and the size of the table that holds
    // them: the highest id given out so far.
    size_t LiveTextures() const { return textures_.Live(); }
    size_t TextureSlots() const { return textures_.Slots(); }

private:
    TextureId AddTexture(int width, int height);

    TtfFonts fonts_;
    int64_t textRenders_ = 0;
    std::vector<PlatformEvent> pending_;
    TextureTable<TextureInfo> textures_;
    int quadsThisFrame_ = 0;
    int quadsLastFrame_ = 0;
    int trianglesThisFrame_ = 0;
    int trianglesLastFrame_ = 0;
    void CountDraw(TextureId texture);
    FrameStats statsThisFrame_;
    FrameStats statsLastFrame_;
    TextureId boundTexture_ = 0;
    int64_t framesEnded_ = 0;
    RumbleRecord rumble_;
    bool cursorVisible_ = true;
};

}  // namespace lf
