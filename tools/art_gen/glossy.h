// The look shared by the game's solid pieces (notes, catcher, buttons, icons): a soft glow
// around the shape, a dark outline, a body shaded from top to bottom, a faint light rim
// inside the outline and a soft shine over the upper part, as if lit from above.
#pragma once
#include "tools/art_gen/canvas.h"
#include "tools/art_gen/shapes.h"

namespace art {

struct GlossyStyle {
    Rgba top, bottom;            // the body's colour at `shadeTop` and at `shadeBottom` (pixel rows)
    float shadeTop = 0, shadeBottom = 1;
    Rgba outline;                // a = 0: no outline
    float outlineWidth = 0;      // pixels
    Rgba glow;                   // a = 0: no glow
    float glowRadius = 6;        // pixels
    float rim = 0.25f;           // strength of the light just inside the outline
    float shine = 0.45f;         // strength of the shine
    float shineInset = 4;        // pixels between the body's edge and the shine's
    float shineTop = 0, shineBottom = 1;  // rows where the shine is full and where it is gone
};

// `distance(px, py)` is the shape's signed distance in pixels at a pixel centre.
template <class Distance>
void PaintGlossy(Canvas& canvas, Distance&& distance, const GlossyStyle& s) {
    const Rgba white{1, 1, 1, 1};
    if (s.glow.a > 0) {
        canvas.Layer([&](float x, float y, Rgba& color, float& cover) {
            color = s.glow;
            cover = GlowFalloff(distance(x, y), s.glowRadius);
        });
    }
    if (s.outline.a > 0 && s.outlineWidth > 0) {
        canvas.Layer([&](float x, float y, Rgba& color, float& cover) {
            color = s.outline;
            cover = Coverage(distance(x, y));
        });
    }
    canvas.Layer([&](float x, float y, Rgba& color, float& cover) {
        const float inside = distance(x, y) + s.outlineWidth;
        color = MixRgba(s.top, s.bottom, Smoothstep(s.shadeTop, s.shadeBottom, y));
        cover = Coverage(inside);
    });
    if (s.rim > 0) {
        canvas.Layer([&](float x, float y, Rgba& color, float& cover) {
            const float inside = distance(x, y) + s.outlineWidth;
            color = white;
            cover = inside < 0 ? Coverage(inside) * s.rim * std::exp(inside / 2.0f) : 0;
        });
    }
    if (s.shine > 0) {
        canvas.Layer([&](float x, float y, Rgba& color, float& cover) {
            const float inside = distance(x, y) + s.outlineWidth + s.shineInset;
            color = white;
            cover = Coverage(inside) * Smoothstep(0, 3, -inside) * s.shine *
                    (1 - Smoothstep(s.shineTop, s.shineBottom, y));
        });
    }
}

}  // namespace art
