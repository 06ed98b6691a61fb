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
// view (origin top-left, y down), already mapped through any letterboxing. Back is the
// system's back key (Escape on the desktop), once per press; Fullscreen the key that switches
// the window to the whole screen and back (F11); Key any other key going down (not its repeats).
struct PlatformEvent {
    enum class Kind { PointerDown, PointerUp, PointerMove, Quit, Background, Foreground, Back, Fullscreen, Key };
    Kind kind;
    Vec2 position;
    // Which pointer a pointer event belongs to: the mouse is kMouse, and each finger on a touch
    // screen has an id of its own from its down to its up, so that two fingers can be told apart.
    int64_t pointer = kMouse;
    // When it happened, in nanoseconds of the steady clock (as LastPresentNs); 0 when the
    // platform does not say (headless, pushed events), which reads as the frame's start.
    int64_t timeNs = 0;

    static constexpr int64_t kMouse = 0;
};

using TextureId = uint32_t;  // 0 is "no texture": the quad is drawn in plain colour

using FontId = uint32_t;  // 0 is "no font": text in it measures as nothing and draws nothing

struct Glyph;  // engine/backend/glyph.h

// The vertical measures of a font, in pixels: ascent above the baseline, descent below it
// (negative), the font's height (ascent - descent, the height of a rendered line) and the
// distance from one baseline to the next.
struct TextMetrics {
    int ascent = 0;
    int descent = 0;
    int height = 0;
    int lineSkip = 0;
};

// How a drawn colour meets what is already there: Alpha mixes by the drawn alpha; Additive
// adds the colour, scaled by its alpha (glows, flashes).
enum class BlendMode : uint8_t { Alpha, Additive };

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
    BlendMode blend = BlendMode::Alpha;
};

// What one frame sent to the GPU: a draw call for each run of quads and triangles that share a
// texture and a blend mode, and a texture bind for each run whose texture is not the one of the
// run before it (plain colour runs bind none). The clear is not counted.
struct DrawCounts {
    int drawCalls = 0;
    int textureBinds = 0;
};

// One corner of a drawn triangle: `position` in screen pixels, `uv` in the texture from 0 to 1
// (origin top-left), `color` multiplied into the texture (or the plain colour without one).
struct Vertex {
    Vec2 position;
    Vec2 uv;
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
    // The predicted seconds from the start of the current frame (when RealDeltaSeconds was
    // called) until its picture is presented, on the screen: with vsync, the first vblank after
    // the frame's usual work; without, the usual time from a frame's start to the return of its
    // present (headless: 0). Cheap enough to ask every frame.
    virtual double PresentDelaySeconds() const = 0;
    // When the last present returned, in nanoseconds of the steady clock (std::chrono::
    // steady_clock); 0 before the first and headless.
    virtual int64_t LastPresentNs() const = 0;

    // Textures from image files (PNG or BMP) or from RGBA8 pixels. Headless keeps only sizes.
    virtual TextureId LoadTexture(const std::string& path, std::string& error) = 0;
    virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba) = 0;
    virtual TextureInfo GetTextureInfo(TextureId id) const = 0;
    // Frees a texture. Its id is given out again to a later texture, so whoever held it must
    // forget it; until then, drawing with it draws nothing. Ids that are unknown or already
    // freed are ignored.
    virtual void DestroyTexture(TextureId /*id*/) {}
    // Textures made so far: loaded, made from pixels, and the glyph atlas's pages.
    virtual int64_t TexturesCreated() const = 0;

    // Text, through SDL2_ttf on both back-ends, so that texts measure and wrap alike with or
    // without a window. Each glyph of a font is rendered once, on first use, into an atlas page
    // shared by every font; a text is drawn as a quad per glyph. Headless places the glyphs in
    // pages of the same size, without pixels.
    // A TrueType font file at a size in pixels; 0, with the reason in `error`, if it cannot be read.
    virtual FontId LoadFont(const std::string& path, int pixelSize, std::string& error) = 0;
    // All zero for an unknown font.
    virtual TextMetrics FontMetrics(FontId font) const = 0;
    // A glyph of the font: its atlas page and region (white, coverage in alpha, to be tinted by
    // the quad's colour), its box against the pen and baseline, its advance. It stays valid while
    // the font is open. Null for an unknown font.
    virtual const Glyph* GlyphOf(FontId font, char32_t codepoint) = 0;
    // What the pen moves between two glyphs besides the first one's advance (pixels).
    virtual int Kerning(FontId font, char32_t left, char32_t right) = 0;
    // The box of one line of UTF-8 text laid out from its glyphs (see glyph_run.h): as wide as
    // the glyphs drawn from the first pen position reach (a line feed is not a break).
    virtual Vec2 MeasureText(FontId font, std::string_view utf8) = 0;
    // Glyphs put into the atlas so far.
    virtual int64_t GlyphsRasterised() const = 0;

    // A frame: the quads and triangles drawn between BeginFrame and EndFrame are gathered in
    // draw order and sent at EndFrame, each run sharing a texture and a blend mode as one draw
    // call; what is drawn later is always on top.
    virtual void BeginFrame(Color clear) = 0;
    virtual void Draw(const Quad& quad) = 0;
    // Draws `count` vertices as count / 3 separate triangles (radial fills of the UI).
    // Texture 0 draws them in plain colour.
    virtual void DrawTriangles(TextureId texture, const Vertex* vertices, int count,
                               BlendMode blend = BlendMode::Alpha) = 0;
    virtual void EndFrame() = 0;
    // The counts of the frame last ended (both back-ends count alike).
    virtual DrawCounts LastFrameDrawCounts() const = 0;

    // Screenshots: the next frame is also drawn at the view's full size (1080 x 1920, without
    // the bars) and saved as a PNG at `path` as it ends. False at once, with the reason in
    // `error`, when this back-end cannot (headless: it draws nothing).
    virtual bool RequestScreenshot(const std::string& path, std::string& error) = 0;
    // What became of the request: true once its frame has been saved; false with the reason
    // when saving failed, or when no frame has ended since the request. Either way the request
    // is over.
    virtual bool FinishScreenshot(std::string& error) = 0;

    // A short rumble on every connected game controller (strength 0 to 1).
    virtual void Rumble(float lowStrength, float highStrength, uint32_t durationMs) = 0;
    virtual void SetCursorVisible(bool visible) = 0;

    // The window over the whole screen (the desktop's own mode, letterboxed as ever) or back in
    // its own size; false with the reason when the platform refused. Fullscreen: as it is now.
    virtual bool SetFullscreen(bool on, std::string& error) = 0;
    virtual bool Fullscreen() const = 0;
};

}  // namespace lf
