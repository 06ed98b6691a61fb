// The one interface between the engine and a platform: window, drawing, text, events,
// the real clock and controller rumble. The SDL back-end drives a real window; the
// headless back-end draws nothing and steps a fixed 1/60 s per frame.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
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

using FontId = uint32_t;  // 0 is "no font": text in it measures as nothing and draws nothing

// The vertical measures of a font, in pixels: ascent above the baseline, descent below it
// (negative), the font's height (ascent - descent, the height of a rendered line) and the
// distance from one baseline to the next.
struct TextMetrics {
    int ascent = 0;
    int descent = 0;
    int height = 0;
    int lineSkip = 0;
};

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

// One corner of a drawn triangle: `position` in screen pixels, `uv` in the texture from 0 to 1
// (origin top-left), `color` multiplied into the texture (or the plain colour without one).
struct Vertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

// What drawing the last frame took: calls made to draw, and how many of them bound a texture
// other than the one drawn with before.
struct FrameStats {
    int drawCalls = 0;
    int textureBinds = 0;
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
    // given out again to a later texture, so whoever held it must forget it; until then,
    // drawing with it draws nothing. Ids that are unknown or already freed are ignored.
    virtual void DestroyTexture(TextureId /*id*/) {}

    // Text, through SDL2_ttf on both back-ends, so that texts measure and wrap alike with or
    // without a window; headless makes textures of the right size without drawing pixels.
    // A TrueType font file at a size in pixels; 0, with the reason in `error`, if it cannot be read.
    virtual FontId LoadFont(const std::string& path, int pixelSize, std::string& error) = 0;
    // All zero for an unknown font.
    virtual TextMetrics FontMetrics(FontId font) const = 0;
    // The size of one line of UTF-8 text as RenderText would make it (a line feed is not a break).
    virtual Vec2 MeasureText(FontId font, std::string_view utf8) = 0;
    // One line, white and anti-aliased (coverage in alpha), to be tinted by the quad's colour.
    // The caller frees it with DestroyTexture. 0 for empty text or an unknown font.
    virtual TextureId RenderText(FontId font, std::string_view utf8) = 0;
    // Texts rendered so far (calls of RenderText that made a texture).
    virtual int64_t TextRenders() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    virtual void Draw(const Quad& quad) = 0;
    // Draws `count` vertices as count / 3 separate triangles (radial fills of the UI).
    // Texture 0 draws them in plain colour. A back-end without it draws nothing.
    virtual void DrawTriangles(TextureId /*texture*/, const Vertex* /*vertices*/, int /*count*/) {}
    virtual void EndFrame() = 0;
    // The figures of the last frame ended.
    virtual FrameStats LastFrameStats() const = 0;
    // Saves the last presented frame as a PNG. Headless has no frame: returns false.
    virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;

    // A short rumble on every connected game controller (strength 0 to 1).
    virtual void Rumble(float lowStrength, float highStrength, uint32_t durationMs) = 0;
    virtual void SetCursorVisible(bool visible) = 0;
};

}  // namespace lf
