#include "engine/ui/image.h"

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
    const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    const float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}

}  // namespace

float Image::FillAmount() const { return Clamp01(fillAmount_); }

void Image::SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

Vec2 Image::SpriteSize() const {
    if (!sprite) return {};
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
    if (srcW == 0 && srcH == 0 && srcX == 0 && srcY == 0) {
        srcW = static_cast<float>(texWidth);
        srcH = static_cast<float>(texHeight);
    }
    if (method == FillMethod::Horizontal) {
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
    const float start = kStart[((origin % 4) + 4) % 4];
    const float sweep = amount * 360.0f;
    const float dir = clockwise ? -1.0f : 1.0f;

    Vec2 points[6];
    int n = 0;
    points[n++] = SquareEdge(start);
    // The corners (at 45 + 90k degrees) strictly inside the sweep, in sweep order.
    float corner = clockwise ? std::floor((start - 45) / 90) * 90 + 45 : std::ceil((start - 45) / 90) * 90 + 45;
    if (corner == start) corner += dir * 90;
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

void Image::DrawUI(UIDrawContext& ctx, float alpha) {
    RectTransform* rt = Rect();
    if (!rt) return;
    Color c = color;
    c.a *= alpha;
    if (c.a <= 0) return;
    UIRect r = rt->WorldRect();
    if (r.w <= 0 || r.h <= 0) return;
    if (preserveAspect && sprite) r = AspectFitted(r);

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

    if (type == Type::Filled) {
        const float amount = FillAmount();
        if (amount <= 0) return;
        if (fillMethod == FillMethod::Radial360) {
            std::array<Vertex, kMaxRadialVertices> vertices;
            const int count = BuildRadial(r, fillOrigin, fillClockwise, amount, vertices);
            // uv over the rectangle, mapped into the sprite's region of its texture.
            float u0 = 0, v0 = 0, du = 1, dv = 1;
            if (sw > 0 && sh > 0 && info.width > 0 && info.height > 0) {
                u0 = sx / static_cast<float>(info.width);
                v0 = sy / static_cast<float>(info.height);
                du = sw / static_cast<float>(info.width);
                dv = sh / static_cast<float>(info.height);
            }
            for (int i = 0; i < count; ++i) {
                Vertex& v = vertices[static_cast<size_t>(i)];
                v.position = ctx.ToScreen(v.position);
                v.uv = {u0 + v.uv.x * du, v0 + v.uv.y * dv};
                v.color = c;
            }
            ctx.DrawTriangles(texture, vertices.data(), count);
            return;
        }
        CropLinear(fillMethod, fillOrigin, amount, r, sx, sy, sw, sh, info.width, info.height);
        if (r.w <= 0 || r.h <= 0) return;
    }
    ctx.DrawRect(r, texture, sx, sy, sw, sh, c);
}

}  // namespace lf
