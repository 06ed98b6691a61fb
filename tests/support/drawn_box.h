// Where a graphic's pixels go: the graphic drawn alone, on its own into a frame of the headless
// back-end at a chosen draw scale (the default window's 0.5, say), and the box around the quads
// it drew, in canvas pixels. A text's box is its ink (the glyph boxes), not its rectangle.
#pragma once
#include "engine/backend/headless/headless_backend.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace lf::test {

struct DrawnBox {
    UIRect box;      // canvas pixels; empty when nothing was drawn
    int quads = 0;   // quads drawn
    Vec2 screenSize;  // of the frame it was drawn into, at `scale`
};

// Draws `graphic` (under no group: its own colour's alpha alone) into a frame of its own of
// `backend`, at `scale` screen pixels per canvas pixel (0: the back-end's own screen against the
// reference view).
DrawnBox DrawAlone(Graphic& graphic, HeadlessBackend& backend, float scale = 0);

}  // namespace lf::test
