// A picture of one part of a figure, painted in figure units: y up, the origin at the
// picture's centre, kFigurePixelsPerUnit pixels to a unit (twice what the play screen shows, so
// the parts stay sharp when a figure is drawn larger). Shapes are signed distances in units
// (negative inside); the part's look is built up as the other glossy pieces are: an outline and
// a shaded fill, flat details painted inside it, then a light rim and a shine over everything.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/art_gen/canvas.h"
#include "tools/art_gen/shapes.h"

namespace art {

inline constexpr float kFigurePixelsPerUnit = 200;
inline constexpr float kFigureOutline = 0.022f;  // units of a part's dark outline

class PartCanvas {
public:
    PartCanvas(float widthUnits, float heightUnits)
        : canvas_(static_cast<int>(std::lround(widthUnits * kFigurePixelsPerUnit)),
                  static_cast<int>(std::lround(heightUnits * kFigurePixelsPerUnit))) {}

    Canvas& Pixels() { return canvas_; }
    Picture ToPicture() const { return canvas_.ToPicture(); }

    // The point in units of a pixel centre, and the pixel row of a height in units.
    P Local(float x, float y) const {
        return {(x - canvas_.Width() / 2.0f) / kFigurePixelsPerUnit, (canvas_.Height() / 2.0f - y) / kFigurePixelsPerUnit};
    }
    float Row(float yUnits) const { return canvas_.Height() / 2.0f - yUnits * kFigurePixelsPerUnit; }

    // A glossy shape: a dark outline of `outline` units, then a fill from `top` (at y = topY)
    // to `bottom` (at bottomY) inside it. Rim and shine come later (Gloss), over the details.
    template <class D>
    void Solid(D&& shape, Rgba top, Rgba bottom, float topY, float bottomY, Rgba outline, float outlineUnits = kFigureOutline) {
        if (outlineUnits > 0) {
            Paint([&](P p, Rgba& c, float& cover) {
                c = outline;
                cover = Coverage(shape(p) * kFigurePixelsPerUnit);
            });
        }
        Paint([&](P p, Rgba& c, float& cover) {
            c = MixRgba(top, bottom, Smoothstep(topY, bottomY, p.y));
            cover = Coverage((shape(p) + outlineUnits) * kFigurePixelsPerUnit);
        });
    }

    // The same fill without an outline, inside `shape` and `clip`: where a shape runs on into
    // the one behind it (a fringe into the hair behind) and no line should part them.
    template <class D, class C>
    void Shaded(D&& shape, C&& clip, Rgba top, Rgba bottom, float topY, float bottomY) {
        Paint([&](P p, Rgba& c, float& cover) {
            c = MixRgba(top, bottom, Smoothstep(topY, bottomY, p.y));
            cover = Coverage(std::max(shape(p), clip(p)) * kFigurePixelsPerUnit);
        });
    }

    // A flat colour inside `shape`, kept within `clip` (both in units).
    template <class D, class C>
    void Detail(D&& shape, C&& clip, Rgba color) {
        Paint([&](P p, Rgba& c, float& cover) {
            c = color;
            cover = Coverage(std::max(shape(p), clip(p)) * kFigurePixelsPerUnit);
        });
    }
    template <class D>
    void Fill(D&& shape, Rgba color) {
        Paint([&](P p, Rgba& c, float& cover) {
            c = color;
            cover = Coverage(shape(p) * kFigurePixelsPerUnit);
        });
    }
    // A line `width` units wide along the edge of `shape`, kept within `clip`.
    template <class D, class C>
    void Line(D&& shape, float width, C&& clip, Rgba color) {
        Paint([&](P p, Rgba& c, float& cover) {
            c = color;
            cover = Coverage(std::max(std::fabs(shape(p)) - width / 2, clip(p)) * kFigurePixelsPerUnit);
        });
    }
    // A soft spot of `color`, `strength` at its middle, fading out to its edge, within `clip`.
    template <class C>
    void Blush(P centre, P radius, float strength, C&& clip, Rgba color) {
        Paint([&](P p, Rgba& c, float& cover) {
            const float dx = (p.x - centre.x) / radius.x, dy = (p.y - centre.y) / radius.y;
            c = color;
            cover = strength * std::exp(-2.5f * (dx * dx + dy * dy)) * Coverage(clip(p) * kFigurePixelsPerUnit);
        });
    }
    // The light over a finished shape: a faint rim just inside its outline and a shine on its
    // upper part, full above `shineTop` and gone below `shineBottom` (heights in units).
    template <class D>
    void Gloss(D&& shape, float shineTop, float shineBottom, float shine = 0.35f, float rim = 0.3f,
               float outlineUnits = kFigureOutline, float shineInset = 0.03f) {
        const Rgba white{1, 1, 1, 1};
        if (rim > 0) {
            Paint([&](P p, Rgba& c, float& cover) {
                const float inside = (shape(p) + outlineUnits) * kFigurePixelsPerUnit;
                c = white;
                cover = inside < 0 ? Coverage(inside) * rim * std::exp(inside / 2.0f) : 0;
            });
        }
        if (shine > 0) {
            Paint([&](P p, Rgba& c, float& cover) {
                const float inside = (shape(p) + outlineUnits + shineInset) * kFigurePixelsPerUnit;
                c = white;
                cover = Coverage(inside) * Smoothstep(0, 3, -inside) * shine * Smoothstep(shineBottom, shineTop, p.y);
            });
        }
    }

private:
    template <class Shade>
    void Paint(Shade&& shade) {
        canvas_.Layer([&](float x, float y, Rgba& color, float& cover) { shade(Local(x, y), color, cover); });
    }

    Canvas canvas_;
};

// Shapes in units, beyond those of shapes.h.

// An ellipse of radii `r` about the origin (a close estimate of the distance near its edge).
inline float Ellipse(P p, P r) {
    const float k0 = Length({p.x / r.x, p.y / r.y});
    const float k1 = Length({p.x / (r.x * r.x), p.y / (r.y * r.y)});
    if (k1 <= 1e-6f) return -std::min(r.x, r.y);
    return k0 * (k0 - 1) / k1;
}
// A round-ended stroke from `a` to `b`, `r` thick on each side.
inline float Capsule(P p, P a, P b, float r) {
    const P pa = p - a, ba = b - a;
    const float h = Clamp01(Dot(pa, ba) / Dot(ba, ba));
    return Length(pa - ba * h) - r;
}
// A stroke along a line of points, `r` thick on each side.
inline float Polyline(P p, const std::vector<P>& points, float r) {
    float d = 1e9f;
    for (size_t i = 1; i < points.size(); ++i) d = std::min(d, Capsule(p, points[i - 1], points[i], r));
    return d;
}
// A stroke that narrows: round ends of radius `r0` at `a` and `r1` at `b`, straight sides.
inline float Tapered(P p, P a, float r0, P b, float r1) {
    // In the stroke's own frame: `a` at the origin, `b` straight up at height h.
    const P axis = b - a;
    const float h = Length(axis);
    const P up = axis * (1 / h), side{up.y, -up.x};
    const P q{std::fabs(Dot(p - a, side)), Dot(p - a, up)};
    const float k0 = (r0 - r1) / h, k1 = std::sqrt(std::max(0.0f, 1 - k0 * k0));
    const float k = Dot(q, {-k0, k1});
    if (k < 0) return Length(q) - r0;
    if (k > k1 * h) return Length(q - P{0, h}) - r1;
    return Dot(q, {k1, k0}) - r0;
}
inline float Union(float a, float b) { return std::min(a, b); }
inline float Cut(float a, float b) { return std::max(a, -b); }  // a without b
inline float Both(float a, float b) { return std::max(a, b); }
// A union that melts the two shapes together over about `k` units.
inline float SmoothUnion(float a, float b, float k) {
    const float h = Clamp01(0.5f + 0.5f * (b - a) / k);
    return Mix(b, a, h) - k * h * (1 - h);
}
inline P Mirror(P p) { return {std::fabs(p.x), p.y}; }  // for shapes the same on both sides
inline P Turn(P p, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    return {p.x * std::cos(a) + p.y * std::sin(a), -p.x * std::sin(a) + p.y * std::cos(a)};
}

}  // namespace art
