// What the glyph atlas asks of its back-end: textures for its pages and, with a window, the
// glyphs' pixels copied into them. The headless back-end makes pages of the right size and
// takes no pixels, so its atlas keeps the same glyph boxes and places as a window's.
#pragma once
#include <cstdint>

#include "engine/backend/backend.h"

namespace lf {

class GlyphPages {
public:
    virtual ~GlyphPages() = default;
    // A transparent page; 0 when it cannot be made.
    virtual TextureId CreatePage(int width, int height) = 0;
    // False: glyphs are not rasterised at all, only measured and placed.
    virtual bool TakesPixels() const = 0;
    // Copies `width` x `height` pixels (32-bit ARGB, rows `pitch` bytes apart) to (x, y) of a page.
    virtual void Upload(TextureId page, int x, int y, int width, int height, const uint32_t* argb, int pitch) = 0;
    // Texel (x, y) of a page (`width` x `height`) is white, with white around it: plain colour
    // can be drawn from it in the same draw call as the page's glyphs.
    virtual void SetWhiteTexel(TextureId page, int x, int y, int width, int height) = 0;
};

}  // namespace lf
