// The one interface between the engine and a platform: window, drawing, events,
// the real clock and controller rumble. The SDL back-end drives a real window; the
// headless back-end draws nothing and steps a fixed 1/60 s per frame.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace lf {

// What the platform reports; pointer positions are in screen pixels of the game's
// view (origin top-left, y down), already mapped through any letterboxing.
struct PlatformEvent {
    enum class Kind { PointerDown, PointerUp, PointerMove, Quit, Background, Foreground };
    Kind kind;
    Vec2 position;
};

using TextureId = uint32_t;  // 0 is "no texture": the quad is drawn in plain colour

struct TextureInfo {
    int width = 0;
    int height = 0;
};

// One textured (or plain) quad. `center` and `size` are in screen pixels; `src` is the
// region of the texture in texels (all zero: the whole texture).
struct Quad {
    TextureId texture = 0;
    float srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    Vec2 center;
    Vec2 size;
    float angleDegrees = 0;  // clockwise on screen
    Color color;
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual bool IsHeadless() const = 0;
    // The game's view in pixels (the reference resolution, letterboxed into the window).
    virtual Vec2 ScreenSize() const = 0;
    // Appends the events that arrived since the last call.
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
    // Real seconds since the previous call (headless: exactly 1/60).
    virtual double RealDeltaSeconds() = 0;
    // Blocks as needed to keep to the target frame rate (headless: returns at once).
    virtual void WaitForNextFrame(int targetFrameRate) = 0;

    // Textures from image files (BMP) or from RGBA8 pixels. Headless keeps only sizes.
    virtual TextureId LoadTexture(const std::string& path, std::string& error) = 0;
    virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba) = 0;
    virtual TextureInfo GetTextureInfo(TextureId id) const = 0;
    // Frees a texture (for textures made again and again, such as rendered text). Its id is
    // not reused; drawing with it afterwards draws nothing. Ids that are unknown are ignored.
    virtual void DestroyTexture(TextureId /*id*/) {}

    virtual void BeginFrame(Color clear) = 0;
    virtual void Draw(const Quad& quad) = 0;
    virtual void EndFrame() = 0;
    // Saves the last presented frame as a PNG. Headless has no frame: returns false.
    virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;

    // A short rumble on every connected game controller (strength 0 to 1).
    virtual void Rumble(float lowStrength, float highStrength, uint32_t durationMs) = 0;
    virtual void SetCursorVisible(bool visible) = 0;
};

}  // namespace lf
