// The windowed back-end on SDL2: a resizable portrait window showing the game's 1080 x 1920
// view letterboxed (bars in the view's background colour), fullscreen or not, mouse and
// fingers as pointers, the keys, controller rumble, screenshots. A frame is one clear and then drawn straight into the window,
// its quads batched into one draw call per run of a texture and a blend mode; only a frame that
// takes a screenshot is drawn at full size.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/glyph_cache.h"
#include "engine/backend/glyph_pages.h"
#include "engine/backend/frame_pacer.h"
#include "engine/backend/quad_batch.h"
#include "engine/backend/sdl/sdl_pointers.h"
#include "engine/backend/texture_table.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct _SDL_GameController;
union SDL_Event;

namespace lf {

class SdlBackend : public Backend, private GlyphPages {
public:
    static constexpr int kViewWidth = 1080;
    static constexpr int kViewHeight = 1920;

    // Starts SDL and opens the window, once: made hidden, with the flag its renderer needs, and
    // shown when the renderer is ready. Returns null, with the reason in `error`, when there is
    // no display (or no renderer). SDL's "offscreen" and "dummy" video drivers count as no
    // display unless they were asked for by name through SDL_VIDEODRIVER.
    static std::unique_ptr<SdlBackend> Create(std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool IsHeadless() const override { return false; }
    Vec2 ScreenSize() const override { return {kViewWidth, kViewHeight}; }
    // The left mouse button or the first finger down is the pointer; a mouse position in the
    // bars lies outside the view, a finger's is clamped to its edge.
    void PollEvents(std::vector<PlatformEvent>& out) override;
    // The first call counts from Create.
    double RealDeltaSeconds() override;
    // Sleeps to the next beat of the target rate, unless vsync already keeps to it.
    void WaitForNextFrame(int targetFrameRate) override { pacer_.Wait(targetFrameRate); }
    // From the pacer, which times the frames' starts and presents.
    double PresentDelaySeconds() const override { return static_cast<double>(pacer_.PresentDelayNs()) * 1e-9; }
    int64_t LastPresentNs() const override { return pacer_.LastPresentNs(); }
    const FramePacer& Pacer() const { return pacer_; }
    // SDL's name of the renderer drawing into the window ("opengl", "software", ...).
    const std::string& RendererName() const { return rendererName_; }

    TextureId LoadTexture(const std::string& path, std::string& error) override;
    TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
    TextureInfo GetTextureInfo(TextureId id) const override;
    // In the middle of a frame, what was gathered with the texture is drawn before it goes.
    void DestroyTexture(TextureId id) override;
    int64_t TexturesCreated() const override { return texturesCreated_; }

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
    // The next frame is drawn into a 1080 x 1920 target, saved from it and then shown.
    bool RequestScreenshot(const std::string& path, std::string& error) override;
    bool FinishScreenshot(std::string& error) override;

    void Rumble(float lowStrength, float highStrength, uint32_t durationMs) override;
    void SetCursorVisible(bool visible) override;
    // SDL's fullscreen of the desktop's mode: the view letterboxed into the whole screen.
    bool SetFullscreen(bool on, std::string& error) override;
    bool Fullscreen() const override;

private:
    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        TextureInfo info;
    };
    enum class Shot { None, Asked, Drawing, Saved, Failed };
    struct Controller {
        _SDL_GameController* controller = nullptr;
        int32_t instanceId = -1;
    };

    SdlBackend() = default;
    bool Open(std::string& error);
    bool MakeRenderer(std::string& error);
    TextureId AddTexture(SDL_Texture* texture);
    // The glyph atlas's pages: ARGB textures, filled glyph by glyph.
    TextureId CreatePage(int width, int height) override;
    bool TakesPixels() const override { return true; }
    void Upload(TextureId page, int x, int y, int width, int height, const uint32_t* argb, int pitch) override;
    void SetWhiteTexel(TextureId page, int x, int y, int width, int height) override {
        batch_.SetWhiteTexel(page, x, y, width, height);
    }
    void Translate(const SDL_Event& event, std::vector<PlatformEvent>& out);
    void OpenController(int deviceIndex);
    void CloseController(int32_t instanceId);
    void UpdateRefreshRate();
    // Sends the runs gathered and not yet sent.
    void SendRuns();
    // The screenshot frame: reads the target back, shows it in the window and saves it.
    void SaveShot();

    bool videoStarted_ = false;
    bool controllersStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool canDrawIntoTextures_ = false;
    std::string rendererName_;
    int refreshRate_ = 0;  // of the window's display, 0 when unknown

    QuadBatch batch_;
    DrawCounts counts_;
    Color clear_;  // the background of the frame being drawn

    // A screenshot: asked for, then drawn in the frame after into a view-sized target (made
    // for that frame only), then saved or failed until the driver collects it.
    Shot shot_ = Shot::None;
    std::string shotPath_;
    std::string shotError_;
    SDL_Texture* shotTarget_ = nullptr;

    TextureTable<TextureEntry> textures_;
    int64_t texturesCreated_ = 0;
    GlyphCache glyphs_{*this};
    std::vector<Controller> controllers_;

    SteadyPacerClock pacerClock_;
    FramePacer pacer_{pacerClock_};

    bool frameOpen_ = false;
    bool background_ = false;
    SdlPointers pointers_;
};

}  // namespace lf
