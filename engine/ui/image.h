// An image: a sprite (or, without one, a plain rectangle) in the element's rectangle, tinted by
// `color`. A sliced image keeps its sprite's border at its size (a panel's rounded corners) and
// stretches the rest: nine quads of one texture. A filled image shows only part of itself: a
// strip from one edge (horizontal, vertical) or a sector swept around its centre (radial),
// `fillAmount` of the whole.
#pragma once
#include <array>

#include "engine/backend/backend.h"
#include "engine/json/enum_traits.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace lf {

class Image : public Graphic {
public:
    using IndexedKind = Image;
    KindMask Kinds() const override { return Graphic::Kinds() | KindBit<Image>(); }

    // Simple stretches the sprite over the rectangle. Sliced draws the corners of the sprite's
    // border at their size, its edges stretched along them and its middle both ways (a sprite
    // without a border draws as Simple). Tiled draws as Simple.
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

    const Sprite* sprite = nullptr;
    Type type = Type::Simple;  // in layout data "imageType" ("type" names the component there)
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts:
    //   Horizontal: 0 left, 1 right;  Vertical: 0 bottom, 1 top;
    //   Radial360:  0 bottom, 1 right, 2 top, 3 left (the sweep starts at that edge's middle).
    int fillOrigin = 0;
    // Radial360 only: the sweep turns clockwise on the screen (false: counter-clockwise).
    bool fillClockwise = true;
    // Keeps the sprite's proportions inside the rectangle (shrinks one side about the pivot);
    // not for a sliced image, which is made to stretch.
    bool preserveAspect = false;

    template <class S>
    static void Settings(S& s) {
        s("sprite", &Image::sprite);
        s("color", &Image::color);
        s("raycastTarget", &Image::raycastTarget);
        s("imageType", &Image::type);
        s("fillMethod", &Image::fillMethod);
        s("fillOrigin", &Image::fillOrigin);
        s("fillClockwise", &Image::fillClockwise);
        s("fillAmount", &Image::fillAmount_);
        s("preserveAspect", &Image::preserveAspect);
    }

    // 0 to 1; set values are clamped (NaN counts as 0, +inf as 1).
    float FillAmount() const;
    void SetFillAmount(float amount);

    // Sizes the element's rectangle to the sprite's size in texels (no sprite: nothing).
    void SetNativeSize();
    // The sprite's size in texels: its rect, or its whole texture (loaded for that).
    Vec2 SpriteSize() const;

    void DrawUI(UIDrawContext& ctx, float alpha) override;

    // --- the geometry of a fill, in canvas space (static, for tests and benchmarks).
    // Crops `dst` and the source region (texels, origin top-left) for a horizontal or vertical
    // fill of `amount`. A source of all zeros stands for the whole texture of the given size;
    // with no size either (no texture), only `dst` is cropped.
    static void CropLinear(FillMethod method, int origin, float amount, UIRect& dst, float& srcX, float& srcY,
                           float& srcW, float& srcH, int texWidth, int texHeight);
    // The triangles of a radial fill of `rect`: positions in canvas space, uv from 0 to 1 over
    // the rectangle (origin top-left), colour white. Returns the number of vertices written,
    // a multiple of 3 (0 for an empty fill).
    static constexpr int kMaxRadialVertices = 15;
    static int BuildRadial(const UIRect& rect, int origin, bool clockwise, float amount,
                           std::array<Vertex, kMaxRadialVertices>& out);

    // The pieces of a sliced image: each a canvas rectangle and its texel region (origin
    // top-left). `src` is the sprite's region {x, y, w, h}, `border` its left, top, right and
    // bottom texels, a texel to a canvas pixel; where the rectangle is smaller than the two
    // borders across it, both shrink in proportion. Pieces of no size are left out. Returns the
    // number written (at most 9), corners, edges and middle in rows from the top.
    struct Slice {
        UIRect dst;
        float srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    };
    static constexpr int kMaxSlices = 9;
    static int BuildSliced(const UIRect& dst, const UIRect& src, const float (&border)[4],
                           std::array<Slice, kMaxSlices>& out);

private:
    float fillAmount_ = 1;
    UIRect AspectFitted(UIRect rect) const;
};

}  // namespace lf

template <>
struct lf::EnumTraits<lf::Image::Type> {
    static constexpr EnumEntry<lf::Image::Type> entries[] = {{"Simple", lf::Image::Type::Simple},
                                                             {"Sliced", lf::Image::Type::Sliced},
                                                             {"Tiled", lf::Image::Type::Tiled},
                                                             {"Filled", lf::Image::Type::Filled}};
};

template <>
struct lf::EnumTraits<lf::Image::FillMethod> {
    static constexpr EnumEntry<lf::Image::FillMethod> entries[] = {
        {"Horizontal", lf::Image::FillMethod::Horizontal},
        {"Vertical", lf::Image::FillMethod::Vertical},
        {"Radial360", lf::Image::FillMethod::Radial360}};
};
