// Images: the cropping of filled images (destination and texture region), the triangles of a
// radial fill, the clamping of the fill amount, native size, and what reaches the back-end.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/engine/ui/ui_scene.h"

namespace lf {
namespace {

using test::Near;
using test::RectText;
using test::UIScene;
using Method = Image::FillMethod;

struct CropCase {
    const char* name;
    Method method;
    int origin;
    UIRect dst;
    UIRect src;  // x, y, w, h in texels (origin top-left)
};

// A sprite region {100, 50, 200, 80} of a 512 x 256 texture drawn over {0, 0, 400, 160}, filled 0.3.
TEST(ImageFill, LinearFillCropsDestinationAndTextureRegionTogether) {
    const CropCase cases[] = {
        {"horizontal from the left", Method::Horizontal, 0, {0, 0, 120, 160}, {100, 50, 60, 80}},
        {"horizontal from the right", Method::Horizontal, 1, {280, 0, 120, 160}, {240, 50, 60, 80}},
        // The bottom of the picture is the bottom rows of its region (texels grow downwards).
        {"vertical from the bottom", Method::Vertical, 0, {0, 0, 400, 48}, {100, 106, 200, 24}},
        {"vertical from the top", Method::Vertical, 1, {0, 112, 400, 48}, {100, 50, 200, 24}},
    };
    for (const CropCase& c : cases) {
        UIRect dst{0, 0, 400, 160};
        float sx = 100, sy = 50, sw = 200, sh = 80;
        Image::CropLinear(c.method, c.origin, 0.3f, dst, sx, sy, sw, sh, 512, 256);
        UIRect src{sx, sy, sw, sh};
        EXPECT_TRUE(Near(dst, c.dst)) << c.name << ": expected destination " << RectText(c.dst) << ", got " << RectText(dst);
        EXPECT_TRUE(Near(src, c.src)) << c.name << ": expected source " << RectText(c.src) << ", got " << RectText(src);
    }
}

TEST(ImageFill, LinearFillOfAWholeTextureOrOfNoTexture) {
    UIRect dst{0, 0, 400, 160};
    float sx = 0, sy = 0, sw = 0, sh = 0;
    Image::CropLinear(Method::Horizontal, 1, 0.3f, dst, sx, sy, sw, sh, 512, 256);
    UIRect src{sx, sy, sw, sh};
    EXPECT_TRUE(Near(src, {358.4f, 0, 153.6f, 256})) << "expected the right 30% of the whole texture, got " << RectText(src);

    // A plain rectangle has no source: only the destination is cropped, the source stays "whole".
    dst = {0, 0, 400, 160};
    sx = sy = sw = sh = 0;
    Image::CropLinear(Method::Vertical, 0, 0.3f, dst, sx, sy, sw, sh, 0, 0);
    EXPECT_TRUE(Near(dst, {0, 0, 400, 48})) << "got " << RectText(dst);
    EXPECT_EQ((UIRect{sx, sy, sw, sh}), (UIRect{0, 0, 0, 0})) << "expected the source left whole";
}

TEST(ImageFill, RadialFillSweepsFromItsOriginInTheChosenDirection) {
    const UIRect rect{0, 0, 100, 100};
    std::array<Vertex, Image::kMaxRadialVertices> v;
    EXPECT_EQ(Image::BuildRadial(rect, 0, true, 0, v), 0) << "expected no triangles for an empty fill";
    EXPECT_EQ(Image::BuildRadial(rect, 0, true, 1, v), 15) << "expected 5 triangles (4 corners) for a full fill";

    // A quarter from the bottom, clockwise on screen: the bottom-left quarter, through its corner.
    int n = Image::BuildRadial(rect, 0, true, 0.25f, v);
    ASSERT_EQ(n, 6) << "expected 2 triangles";
    for (int i = 0; i < n; ++i) {
        EXPECT_LE(v[i].position.x, 50.01f) << "vertex " << i;
        EXPECT_LE(v[i].position.y, 50.01f) << "vertex " << i;
    }
    // Half from the bottom: clockwise covers the left half, counter-clockwise the right half.
    const struct {
        bool clockwise;
        const char* side;
    } halves[] = {{true, "left"}, {false, "right"}};
    for (const auto& h : halves) {
        n = Image::BuildRadial(rect, 0, h.clockwise, 0.5f, v);
        EXPECT_EQ(n, 9) << h.side << ": expected 3 triangles (2 corners)";
        for (int i = 0; i < n; ++i) {
            float x = v[i].position.x;
            EXPECT_TRUE(h.clockwise ? x <= 50.01f : x >= 49.99f) << h.side << " half: vertex " << i << " at x " << x;
        }
    }
    // The uv follow the rectangle, with v from the top.
    n = Image::BuildRadial({200, 300, 40, 20}, 2, true, 0.1f, v);
    ASSERT_GT(n, 0);
    EXPECT_EQ(v[0].position, Vec2(220, 310)) << "expected the fan around the centre";
    EXPECT_EQ(v[0].uv, Vec2(0.5f, 0.5f));
    EXPECT_NEAR(v[1].uv.y, 0, 1e-5) << "expected the top edge's middle at v 0";
}

TEST(ImageFill, FillAmountIsClampedOnSet) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float in, out;
    } cases[] = {{0.3f, 0.3f}, {-1, 0}, {2, 1}, {std::nanf(""), 0}, {inf, 1}, {-inf, 0}};
    Image image;
    for (const auto& c : cases) {
        image.SetFillAmount(c.in);
        EXPECT_EQ(image.FillAmount(), c.out) << "set " << c.in << ": expected " << c.out << ", got " << image.FillAmount();
    }
}

TEST(ImageDraw, PlainFilledAndRadialImagesReachTheBackEnd) {
    UIScene ui;
    Image* image = ui.Box("Bar", ui.root, {0, 0, 200, 20})->AddComponent<Image>();
    ui.game.RunFrames(1);
    EXPECT_EQ(ui.game.Backend().QuadsLastFrame(), 1) << "expected one plain quad without a sprite";

    image->type = Image::Type::Filled;
    image->SetFillAmount(0);
    ui.game.RunFrames(1);
    EXPECT_EQ(ui.game.Backend().QuadsLastFrame(), 0) << "expected nothing drawn at fill 0";

    image->SetFillAmount(0.5f);
    image->fillMethod = Method::Radial360;
    ui.game.RunFrames(1);
    EXPECT_EQ(ui.game.Backend().QuadsLastFrame(), 0) << "expected the radial fill drawn as triangles, not quads";
    EXPECT_EQ(ui.game.Backend().TrianglesLastFrame(), 3) << "expected 3 triangles for half a sweep";

    image->color.a = 0;
    ui.game.RunFrames(1);
    EXPECT_EQ(ui.game.Backend().TrianglesLastFrame(), 0) << "expected nothing drawn when fully transparent";
}

TEST(ImageNativeSize, TheRectangleTakesTheSpritesSizeInTexels) {
    UIScene ui;
    GameObject* o = ui.game.CreateObject("Icon", &ui.root->GetTransform());
    auto* rect = o->AddComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0.5f, 1});  // stretched: the size still comes out exact
    rect->SetSizeDelta({0, 0});
    Sprite sprite;
    sprite.texture = "icons.bmp";
    sprite.rect = {10, 20, 64, 32};
    auto* image = o->AddComponent<Image>();
    image->SetNativeSize();
    EXPECT_EQ(rect->Size(), Vec2(540, 1920)) << "expected no change without a sprite";
    image->sprite = &sprite;
    image->SetNativeSize();
    EXPECT_EQ(rect->Size(), Vec2(64, 32)) << "expected the sprite's 64 x 32, got " << rect->Size().x << " x "
                                          << rect->Size().y;
}

}  // namespace
}  // namespace lf
