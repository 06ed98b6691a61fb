// The windowed back-end on SDL2: a resizable portrait window showing the game's 1080 x 1920
// view letterboxed (black bars), mouse and touch as the pointer, controller rumble, screenshots.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/texture_table.h"
#include "engine/backend/ttf_fonts.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct _SDL_GameController;
union SDL_Event;

namespace lf {

class SdlBackend : public Backend {
public:
    static constexpr int kViewWidth = 1080;
    static constexpr int kViewHeight = 1920;

    // Starts SDL and opens the window. Returns null, with the reason in `error`, when there is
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
    void WaitForNextFrame(int targetFrameRate) override;

    TextureId LoadTexture(const std::string& path, std::string& error) override;
    TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
    TextureInfo GetTextureInfo(TextureId id) const override;
    void DestroyTexture(TextureId id) override;

    FontId LoadFont(const std::string& path, int pixelSize, std::string& error) override;
    TextMetrics FontMetrics(FontId font) const override { return fonts_.Metrics(font); }
    Vec2 MeasureText(FontId font, std::string_view utf8) override { return fonts_.Measure(font, utf8); }
    TextureId RenderText(FontId font, std::string_view utf8) override;
    int64_t TextRenders() const override { return textRenders_; }

    void BeginFrame(Color clear) override;
    void Draw(const Quad& quad) override;
    void DrawTriangles(TextureId texture, const Vertex* vertices, int count) override;
    void EndFrame() override;
    // One draw call for each call made to SDL to draw (a quad, a chunk of triangles).
    FrameStats LastFrameStats() const override { return statsLastFrame_; }
    // Saves the last presented frame of the game's view: always 1080 x 1920, without the bars.
    bool SaveScreenshot(const std::string& path, std::string& error) override;

    void Rumble(float lowStrength, float highStrength, uint32_t durationMs) override;
    void SetCursorVisible(bool visible) override;

private:
    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        TextureInfo info;
    };
    struct Controller {
        _SDL_GameController* controller = nullptr;
        int32_t instanceId = -1;
    };

    SdlBackend() = default;
    bool Open(std::string& error);
    TextureId AddTexture(SDL_Texture* texture);
    void Translate(const SDL_Event& event, std::vector<PlatformEvent>& out);
    void OpenController(int deviceIndex);
    void CloseController(int32_t instanceId);
    void UpdateRefreshRate();
    void DrawPlain(const Quad& quad);
    void CountDraw(const SDL_Texture* texture);

    bool videoStarted_ = false;
    bool controllersStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    int refreshRate_ = 0;  // of the window's display, 0 when unknown

    // Each frame is drawn into one of two view-sized targets and then copied to the window,
    // so the frame last presented can be read back at any time, even in the middle of the next.
    SDL_Texture* targets_[2] = {nullptr, nullptr};
    int drawTarget_ = 0;
    int presentedTarget_ = -1;
    std::vector<uint8_t> screenshotPixels_;

    TextureTable<TextureEntry> textures_;
    TtfFonts fonts_;
    int64_t textRenders_ = 0;
    std::vector<Controller> controllers_;

    uint64_t counterFrequency_ = 1;
    uint64_t lastDeltaCounter_ = 0;
    uint64_t lastFrameCounter_ = 0;  // when WaitForNextFrame last returned
    uint64_t nextDeadline_ = 0;      // when the next frame is due, without vsync

    FrameStats statsThisFrame_;
    FrameStats statsLastFrame_;
    const SDL_Texture* boundTexture_ = nullptr;

    bool frameOpen_ = false;
    bool background_ = false;
    bool mouseDown_ = false;   // the left mouse button holds the pointer
    bool fingerDown_ = false;  // a finger holds the pointer: this one
    int64_t primaryTouch_ = 0;
    int64_t primaryFinger_ = 0;
};

}  // namespace lf
