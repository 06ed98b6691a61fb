/*
 * Draws one graphic into a frame of its own, then merges the quads kept from that frame into one
 * bounding box. Each quad is turned from scaled screen pixels into canvas pixels on the way.
 */
#include "tests/support/drawn_box.h"

#include <algorithm>

#include "engine/ui/ui_draw_context.h"
#include "engine/ui/ui_system.h"

namespace lf::test {

DrawnBox DrawAlone(Graphic& graphic, HeadlessBackend& backend, float scale) {
    if (scale <= 0) scale = backend.ScreenSize().y / UISystem::kReferenceHeight;
    DrawnBox out;
    out.screenSize = {UISystem::kReferenceWidth * scale, UISystem::kReferenceHeight * scale};
    // The caller's setting is remembered here and put back after the frame.
    const bool kept = backend.KeepsQuads();
    backend.KeepQuads(true);
    backend.BeginFrame(Color::Black());
    UIDrawContext ctx(backend, out.screenSize, scale);
    graphic.DrawUI(ctx, 1);
    backend.EndFrame();
    backend.KeepQuads(kept);
    // The box starts inside out, so the first quad sets all four edges.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Quad& q : backend.KeptQuadsLastFrame()) {
        // Screen (y down) back to canvas (y up).
        const float left = q.center.x - q.size.x / 2, right = q.center.x + q.size.x / 2;
        // On a screen 540 high at scale 0.5, a quad centred at y 100 and 20 high has its top at
        // 540 - 90 = 450, which is 900 on the canvas.
        const float top = out.screenSize.y - (q.center.y - q.size.y / 2);
        const float bottom = out.screenSize.y - (q.center.y + q.size.y / 2);
        x0 = std::min(x0, left / scale);
        x1 = std::max(x1, right / scale);
        y0 = std::min(y0, bottom / scale);
        y1 = std::max(y1, top / scale);
        ++out.quads;
    }
    if (out.quads > 0) out.box = {x0, y0, x1 - x0, y1 - y0};
    return out;
}

}  // namespace lf::test
