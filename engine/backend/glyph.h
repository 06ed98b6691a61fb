// One glyph of a font at a size, as its atlas holds it: where it lies in an atlas page, and how
// its box sits against the pen and the baseline (SDL_ttf's glyph metrics, in whole pixels).
#pragma once
#include "engine/backend/backend.h"

namespace lf {

struct Glyph {
    TextureId texture = 0;  // the atlas page; 0 when there is nothing to draw (a space)
    int srcX = 0, srcY = 0;  // the box's top-left corner in the page, in texels
    int width = 0, height = 0;  // the box
    int left = 0;   // from the pen to the box's left edge (negative: it reaches back)
    int top = 0;    // from the baseline up to the box's top edge; its bottom is top - height
    int advance = 0;  // how far the pen moves past it
};

}  // namespace lf
