/*
 * Draws a sprite or a plain rectangle. DrawUI settles the colour, the rectangle and the texel
 * region, then takes one path: sliced pieces, a radial fan, or a single rectangle that a linear
 * fill has cropped first. The static helpers only compute geometry in canvas space and read no
 * component state. Canvas y grows upwards and texel y downwards, so each helper has to pair the
 * top of the rectangle with the first texel rows.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/object/world.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_context.h"

namespace lf {
namespace {

float Clamp01(float v) {
    if (!(v > 0)) return 0;  // NaN and -inf too
    return v < 1 ? v : 1;
}

constexpr float kDegToRad = 0.017453292f;

// The point where a ray from the centre of the square [-1, 1]² at `degrees` leaves it.
Vec2 SquareEdge(float degrees) {
    // Dividing by the larger component pushes the point out to the edge: 0 degrees gives (1, 0),
    // and 45 degrees, where both are about 0.707, gives (1, 1). The divisor cannot be zero, as
    // sine and cosine are never both small.
    const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    const float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}

}  // namespace

// Layout data writes fillAmount_ directly, past the setter, so reading clamps too.
float Image::FillAmount() const { return Clamp01(fillAmount_); }

void Image::SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

Vec2 Image::SpriteSize() const {
    if (!sprite) return {};
    // A sprite with its own rect is measured without touching its texture.
    if (sprite->rect.size() == 4) return {sprite->rect[2], sprite->rect[3]};
    Backend* backend = GetWorld().Get<Backend>();
    Renderer* renderer = GetWorld().Get<Renderer>();
    if (!backend || !renderer) return {};
    TextureInfo info = backend->GetTextureInfo(renderer->TextureFor(*sprite));
    return {static_cast<float>(info.width), static_cast<float>(info.height)};
}

void Image::SetNativeSize() {
    if (!sprite) return;
    if (RectTransform* rect = Rect()) rect->SetSize(SpriteSize());
}

// The spare length is split by the pivot, so the pivot point stays where it was. A square sprite
// in a 200 by 100 rectangle with a centred pivot becomes 100 wide and moves right by 50. Sizes
// that would divide by zero return the rectangle unchanged.
UIRect Image::AspectFitted(UIRect r) const {
    const Vec2 size = SpriteSize();
    if (size.x <= 0 || size.y <= 0 || r.w <= 0 || r.h <= 0) return r;
    const RectTransform* rt = Rect();
    const Vec2 pivot = rt ? rt->Pivot() : Vec2{0.5f, 0.5f};
    const float spriteAspect = size.x / size.y;
    if (r.w / r.h > spriteAspect) {
        const float w = r.h * spriteAspect;
        r.x += (r.w - w) * pivot.x;
        r.w = w;
    } else {
        const float h = r.w / spriteAspect;
        r.y += (r.h - h) * pivot.y;
        r.h = h;
    }
    return r;
}

void Image::CropLinear(FillMethod method, int origin, float amount, UIRect& dst, float& srcX, float& srcY, float& srcW,
                       float& srcH, int texWidth, int texHeight) {
    amount = Clamp01(amount);
    const bool haveSource = srcW != 0 || srcH != 0 || texWidth > 0 || texHeight > 0;
    // The whole-texture zeros become real sizes before the crop, because a fraction of zero would
    // still be zero and go on meaning the whole texture.
    if (srcW == 0 && srcH == 0 && srcX == 0 && srcY == 0) {
        srcW = static_cast<float>(texWidth);
        srcH = static_cast<float>(texHeight);
    }
    if (method == FillMethod::Horizontal) {
        // Both kept lengths are taken before anything is overwritten, as the shift from the right
        // needs the full widths. A 64 texel source at 0.25 keeps 16 texels, starting 48 further
        // right.
        const float keepDst = dst.w * amount, keepSrc = srcW * amount;
        if (origin == 1) {  // from the right edge
            dst.x += dst.w - keepDst;
            srcX += srcW - keepSrc;
        }
        dst.w = keepDst;
        srcW = keepSrc;
    } else {
        // Canvas y grows upwards, texels downwards: the bottom of the picture is its last rows.
        const float keepDst = dst.h * amount, keepSrc = srcH * amount;
        if (origin == 1) {  // from the top edge
            dst.y += dst.h - keepDst;
        } else {
            // Filling from the bottom keeps the last rows: 100 rows at 0.3 skip the first 70.
            srcY += srcH - keepSrc;
        }
        dst.h = keepDst;
        srcH = keepSrc;
    }
    if (!haveSource) srcX = srcY = srcW = srcH = 0;
}

int Image::BuildRadial(const UIRect& rect, int origin, bool clockwise, float amount,
                       std::array<Vertex, kMaxRadialVertices>& out) {
    amount = Clamp01(amount);
    if (amount <= 0) return 0;
    // Angles in the unit square, counter-clockwise from the right; the sweep runs from the
    // middle of the origin's edge. Clockwise on the screen is a falling angle here (y up).
    static constexpr float kStart[4] = {270, 0, 90, 180};  // bottom, right, top, left
    // The double modulo brings a negative origin into range: -1 becomes 3, the left edge.
    const float start = kStart[((origin % 4) + 4) % 4];
    const float sweep = amount * 360.0f;
    const float dir = clockwise ? -1.0f : 1.0f;

    // Room for the start, up to four corners and the end. Six points make five triangles, which is
    // the 15 vertices of kMaxRadialVertices.
    Vec2 points[6];
    int n = 0;
    points[n++] = SquareEdge(start);
    // The corners (at 45 + 90k degrees) strictly inside the sweep, in sweep order.
    float corner = clockwise ? std::floor((start - 45) / 90) * 90 + 45 : std::ceil((start - 45) / 90) * 90 + 45;
    if (corner == start) corner += dir * 90;
    // Half a clockwise fill from the bottom starts at 270 and passes the corners at 225 and 135;
    // 45 lies beyond the 180 degree sweep. With the end at 90 that makes four points, so 9
    // vertices. The limit on n keeps a slot for the end point.
    while ((corner - start) * dir < sweep && n < 5) {
        points[n++] = SquareEdge(corner);
        corner += dir * 90;
    }
    points[n++] = SquareEdge(start + dir * sweep);

    auto vertexAt = [&rect](Vec2 q) {
        const float u = (q.x + 1) * 0.5f, v = (q.y + 1) * 0.5f;
        return Vertex{{rect.x + u * rect.w, rect.y + v * rect.h}, {u, 1 - v}, Color::White()};
    };
    const Vertex centre = vertexAt({0, 0});
    int count = 0;
    for (int i = 0; i + 1 < n; ++i) {
        out[count++] = centre;
        out[count++] = vertexAt(points[i]);
        out[count++] = vertexAt(points[i + 1]);
    }
    return count;
}

int Image::BuildSliced(const UIRect& dst, const UIRect& src, const float (&border)[4],
                       std::array<Slice, kMaxSlices>& out) {
    const float left = std::max(border[0], 0.0f), top = std::max(border[1], 0.0f);
    const float right = std::max(border[2], 0.0f), bottom = std::max(border[3], 0.0f);
    // Borders wider than the rectangle shrink together, so that the corners meet.
    const float kx = left + right > dst.w ? dst.w / (left + right) : 1.0f;
    // Only the canvas side shrinks; the texel borders keep their size, so corners are squeezed,
    // not cut. Borders of 30 and 30 across a width of 40 become 20 each, leaving a middle of no
    // width.
    const float ky = top + bottom > dst.h ? dst.h / (top + bottom) : 1.0f;
    // Canvas columns left to right and rows bottom to top; texel columns left to right and rows
    // top to bottom (the top row of pieces is the top of the picture).
    const float xs[4] = {dst.x, dst.x + left * kx, dst.x + dst.w - right * kx, dst.x + dst.w};
    // Listed from the top down, so that a row index means the same strip here and in vs.
    const float ys[4] = {dst.y + dst.h, dst.y + dst.h - top * ky, dst.y + bottom * ky, dst.y};
    const float us[4] = {src.x, src.x + left, src.x + src.w - right, src.x + src.w};
    const float vs[4] = {src.y, src.y + top, src.y + src.h - bottom, src.y + src.h};
    int count = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const float w = xs[col + 1] - xs[col], h = ys[row] - ys[row + 1];
            const float sw = us[col + 1] - us[col], sh = vs[row + 1] - vs[row];
            // Also drops the middle when the borders cover the whole source region. The pieces
            // kept are packed without gaps, so the count alone bounds them.
            if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) continue;
            out[static_cast<size_t>(count++)] = {{xs[col], ys[row + 1], w, h}, us[col], vs[row], sw, sh};
        }
    }
    return count;
}

void Image::DrawUI(UIDrawContext& ctx, float alpha) {
    RectTransform* rt = Rect();
    if (!rt) return;
    Color c = color;
    c.a *= alpha;
    if (c.a <= 0) return;
    UIRect r = rt->WorldRect();
    if (r.w <= 0 || r.h <= 0) return;
    // A sliced image without a border is not sliced here, so it may keep its aspect and ends at
    // the plain DrawRect, as Tiled does.
    const bool sliced = type == Type::Sliced && sprite && sprite->HasBorder();
    if (preserveAspect && sprite && !sliced) r = AspectFitted(r);

    TextureId texture = 0;
    float sx = 0, sy = 0, sw = 0, sh = 0;
    TextureInfo info;
    if (sprite) {
        Renderer* renderer = GetWorld().Get<Renderer>();
        texture = renderer ? renderer->TextureFor(*sprite) : 0;
        info = ctx.GetBackend().GetTextureInfo(texture);
        if (sprite->rect.size() == 4) {
            sx = sprite->rect[0];
            sy = sprite->rect[1];
            sw = sprite->rect[2];
            sh = sprite->rect[3];
        }
    }

    if (sliced) {
        // BuildSliced subtracts borders from the region, so it needs real sizes where DrawRect
        // would accept zeros.
        if (sw <= 0 || sh <= 0) {  // the whole texture
            sx = sy = 0;
            sw = static_cast<float>(info.width);
            sh = static_cast<float>(info.height);
        }
        if (sw <= 0 || sh <= 0) return;  // no texture to slice
        const float border[4] = {sprite->border[0], sprite->border[1], sprite->border[2], sprite->border[3]};
        std::array<Slice, kMaxSlices> slices;
        const int count = BuildSliced(r, {sx, sy, sw, sh}, border, slices);
        for (int i = 0; i < count; ++i) {
            const Slice& piece = slices[static_cast<size_t>(i)];
            ctx.DrawRect(piece.dst, texture, piece.srcX, piece.srcY, piece.srcW, piece.srcH, c);
        }
        return;
    }

    if (type == Type::Filled) {
        const float amount = FillAmount();
        if (amount <= 0) return;
        if (fillMethod == FillMethod::Radial360) {
            std::array<Vertex, kMaxRadialVertices> vertices;
            const int count = BuildRadial(r, fillOrigin, fillClockwise, amount, vertices);
            // uv over the rectangle, mapped into the sprite's region of its texture.
            float u0 = 0, v0 = 0, du = 1, dv = 1;
            // Without a region the uv keep running over the whole texture. A region at 64, 32
            // wide, in a texture of 128 gives u0 0.5 and du 0.25, so its right edge lands on 0.75.
            if (sw > 0 && sh > 0 && info.width > 0 && info.height > 0) {
                u0 = sx / static_cast<float>(info.width);
                v0 = sy / static_cast<float>(info.height);
                du = sw / static_cast<float>(info.width);
                dv = sh / static_cast<float>(info.height);
            }
            for (int i = 0; i < count; ++i) {
                Vertex& v = vertices[static_cast<size_t>(i)];
                // DrawTriangles gets screen positions, while BuildRadial works in canvas space;
                // its white is replaced by the final colour as well.
                v.position = ctx.ToScreen(v.position);
                v.uv = {u0 + v.uv.x * du, v0 + v.uv.y * dv};
                v.color = c;
            }
            ctx.DrawTriangles(texture, vertices.data(), count);
            return;
        }
        // Crops the rectangle and the region in place, so the DrawRect shared with unfilled images
        // draws the strip.
        CropLinear(fillMethod, fillOrigin, amount, r, sx, sy, sw, sh, info.width, info.height);
        if (r.w <= 0 || r.h <= 0) return;
    }
    ctx.DrawRect(r, texture, sx, sy, sw, sh, c);
}

}  // namespace lf
