/*
 * Cuts drawing to the clip rectangle before it goes on to the back-end. An upright rectangle is
 * trimmed together with its texture region, a turned one is drawn whole or dropped, and triangles
 * are cut one by one into smaller polygons. Rectangles are clipped on the canvas, where y runs up,
 * but triangles in screen pixels, where y runs down.
 */
#include "engine/ui/ui_draw_context.h"

#include <array>
#include <cmath>

namespace lf {
namespace {

// Position, texture coordinates and colour share one t, so picture and shading do not shift at a
// cut.
Vertex Between(const Vertex& a, const Vertex& b, float t) {
    return {{Lerp(a.position.x, b.position.x, t), Lerp(a.position.y, b.position.y, t)},
            {Lerp(a.uv.x, b.uv.x, t), Lerp(a.uv.y, b.uv.y, t)},
            {Lerp(a.color.r, b.color.r, t), Lerp(a.color.g, b.color.g, t), Lerp(a.color.b, b.color.b, t),
             Lerp(a.color.a, b.color.a, t)}};
}

// A convex polygon cut by one edge of the clip: keeps the side where `inside` is 0 or more
// (`inside` is linear in the position). A triangle cut by four edges has at most 7 corners.
constexpr size_t kMaxCorners = 8;
template <class F>
size_t CutBy(const std::array<Vertex, kMaxCorners>& in, size_t n, std::array<Vertex, kMaxCorners>& out, F inside) {
    size_t m = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vertex& a = in[i];
        const Vertex& b = in[(i + 1) % n];
        const float da = inside(a.position), db = inside(b.position);
        if (da >= 0) out[m++] = a;
        // The edge is crossed between a and b. With distances 3 and -1 the cut is at t = 0.75; the
        // signs differ, so the divisor cannot be zero.
        if ((da >= 0) != (db >= 0)) out[m++] = Between(a, b, da / (da - db));
    }
    return m;
}

}  // namespace

void UIDrawContext::DrawRectClipped(const UIRect& rect, TextureId texture, float srcX, float srcY, float srcW,
                                    float srcH, Color color, float angleDegrees) const {
    if (angleDegrees != 0) {
        // Turned: drawn whole unless its bounding box misses the clip.
        const float a = angleDegrees * 3.14159265f / 180.0f;
        const float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
        // Half the size of the upright box around the turned rectangle: 100 by 20 turned by 90
        // degrees gives 10 and 50.
        const float hw = (rect.w * c + rect.h * s) * 0.5f, hh = (rect.w * s + rect.h * c) * 0.5f;
        const Vec2 m = rect.Center();
        const UIRect box{m.x - hw, m.y - hh, hw * 2, hh * 2};
        const UIRect shared = box.Intersection(clip_);
        if (shared.w > 0 && shared.h > 0) Emit(rect, texture, srcX, srcY, srcW, srcH, color, angleDegrees);
        return;
    }
    const UIRect shown = rect.Intersection(clip_);
    if (shown.w <= 0 || shown.h <= 0 || rect.w <= 0 || rect.h <= 0) return;
    if (shown == rect) {
        Emit(rect, texture, srcX, srcY, srcW, srcH, color, 0);
        return;
    }
    // The same part of the texture region: the region runs down the texture as the rectangle
    // runs down the canvas.
    if (texture != 0 && srcX == 0 && srcY == 0 && srcW == 0 && srcH == 0) {
        // An all-zero region stands for the whole texture. It needs its real size here, since
        // fractions of zero would lose the cut.
        const TextureInfo info = backend_.GetTextureInfo(texture);
        srcW = static_cast<float>(info.width);
        srcH = static_cast<float>(info.height);
    }
    // If the clip hides the left 25 of a width of 100, left is 0.25 and a region 64 wide starts 16
    // further in and keeps 48.
    const float left = (shown.x - rect.x) / rect.w, right = (shown.x + shown.w - rect.x) / rect.w;
    const float top = (rect.y + rect.h - (shown.y + shown.h)) / rect.h, bottom = (rect.y + rect.h - shown.y) / rect.h;
    Emit(shown, texture, srcX + left * srcW, srcY + top * srcH, (right - left) * srcW, (bottom - top) * srcH, color, 0);
}

void UIDrawContext::DrawTriangles(TextureId texture, const Vertex* vertices, int count) const {
    if (!clipped_) {
        backend_.DrawTriangles(texture, vertices, count);
        return;
    }
    // The clip on the screen (y down).
    const float x0 = clip_.x * scale_, x1 = (clip_.x + clip_.w) * scale_;
    // The flip swaps the edges: on a screen 600 high at scale 2, a clip from y 50 to 150 becomes
    // 300 to 500.
    const float y0 = screen_.y - (clip_.y + clip_.h) * scale_, y1 = screen_.y - clip_.y * scale_;
    std::array<Vertex, kMaxCorners> a, b;
    std::array<Vertex, 3 * (kMaxCorners - 2)> fan;
    // One or two vertices left over at the end are ignored.
    for (int t = 0; t + 2 < count; t += 3) {
        const Vertex* v = vertices + t;
        bool inside = true;
        for (int i = 0; i < 3; ++i) {
            const Vec2 p = v[i].position;
            inside = inside && p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
        }
        if (inside) {
            backend_.DrawTriangles(texture, v, 3);
            continue;
        }
        // The two arrays take turns as input and output, and after four cuts the result is back in
        // a. A polygon cut away entirely passes through the remaining cuts as zero corners.
        a = {v[0], v[1], v[2]};
        size_t n = CutBy(a, 3, b, [x0](Vec2 p) { return p.x - x0; });
        n = CutBy(b, n, a, [x1](Vec2 p) { return x1 - p.x; });
        n = CutBy(a, n, b, [y0](Vec2 p) { return p.y - y0; });
        n = CutBy(b, n, a, [y1](Vec2 p) { return y1 - p.y; });
        if (n < 3) continue;
        size_t m = 0;
        // The cut polygon is convex, so a fan from its first corner covers it: 7 corners make 5
        // triangles, or 15 vertices, within the array's 18.
        for (size_t i = 1; i + 1 < n; ++i) {
            fan[m++] = a[0];
            fan[m++] = a[i];
            fan[m++] = a[i + 1];
        }
        backend_.DrawTriangles(texture, fan.data(), static_cast<int>(m));
    }
}

}  // namespace lf
