// Images: the cropping of filled images (destination and texture region), the triangles of a
// radial fill, the clamping of the fill amount, the nine pieces of a sliced image, native size,
// and what reaches the back-end.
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

std::string SliceText(const Image::Slice& s) {
    return "dst " + RectText(s.dst) + " src " + RectText({s.srcX, s.srcY, s.srcW, s.srcH});
}

// A 100 x 60 region at (200, 40) of its page, with a border of 10 left, 12 top, 20 right, 8 bottom.
TEST(ImageSliced, CornersKeepTheirSizeEdgesStretchOneWayAndTheMiddleBoth) {
    const UIRect src{200, 40, 100, 60};
    const float border[4] = {10, 12, 20, 8};
    std::array<Image::Slice, Image::kMaxSlices> out;
    ASSERT_EQ(Image::BuildSliced({0, 0, 400, 200}, src, border, out), 9);
    // Rows from the top of the rectangle (canvas y up) and of the region (texels down).
    const Image::Slice expected[9] = {
        {{0, 188, 10, 12}, 200, 40, 10, 12},   {{10, 188, 370, 12}, 210, 40, 70, 12},   {{380, 188, 20, 12}, 280, 40, 20, 12},
        {{0, 8, 10, 180}, 200, 52, 10, 40},    {{10, 8, 370, 180}, 210, 52, 70, 40},    {{380, 8, 20, 180}, 280, 52, 20, 40},
        {{0, 0, 10, 8}, 200, 92, 10, 8},       {{10, 0, 370, 8}, 210, 92, 70, 8},       {{380, 0, 20, 8}, 280, 92, 20, 8},
    };
    const char* names[9] = {"top left", "top edge", "top right", "left edge", "middle", "right edge",
                            "bottom left", "bottom edge", "bottom right"};
    for (int i = 0; i < 9; ++i) {
        const Image::Slice& e = expected[i];
        const Image::Slice& g = out[static_cast<size_t>(i)];
        EXPECT_TRUE(Near(g.dst, e.dst) && Near({g.srcX, g.srcY, g.srcW, g.srcH}, {e.srcX, e.srcY, e.srcW, e.srcH}))
            << names[i] << ": expected " << SliceText(e) << ", got " << SliceText(g);
    }

    // Smaller than its borders across: both borders shrink in proportion and meet, and the
    // pieces between them (of no width) are left out; along the other axis nothing changes.
    ASSERT_EQ(Image::BuildSliced({0, 0, 15, 200}, src, border, out), 6) << "expected the middle column left out";
    EXPECT_TRUE(Near(out[0].dst, {0, 188, 5, 12})) << "got " << SliceText(out[0]);
    EXPECT_TRUE(Near(out[1].dst, {5, 188, 10, 12})) << "got " << SliceText(out[1]);
    EXPECT_EQ(out[1].srcW, 20) << "expected the right corner's whole texels, squeezed";

    // No border on a side: no pieces there.
    const float topOnly[4] = {0, 12, 0, 0};
    ASSERT_EQ(Image::BuildSliced({0, 0, 400, 200}, src, topOnly, out), 2) << "expected the top edge and the rest";
    EXPECT_TRUE(Near(out[0].dst, {0, 188, 400, 12})) << "got " << SliceText(out[0]);
    EXPECT_TRUE(Near(out[1].dst, {0, 0, 400, 188})) << "got " << SliceText(out[1]);
}

TEST(ImageSliced, ASlicedImageIsNineQuadsOfOneDrawCallWithItsNeighbours) {
    UIScene ui;
    ui.game.Backend().KeepQuads(true);
    const TextureId page = ui.game.Backend().CreateTexture(256, 128, nullptr);
    Sprite sprite;
    sprite.texture = "page.png";
    sprite.rect = {0, 0, 64, 64};
    sprite.border = {16, 16, 16, 16};
    sprite.textureId = page;
    sprite.textureTried = true;
    Sprite plain = sprite;
    plain.rect = {64, 0, 32, 32};
    plain.border.clear();

    Image* panel = ui.Box("Panel", ui.root, {100, 100, 800, 300})->AddComponent<Image>();
    panel->sprite = &sprite;
    panel->type = Image::Type::Sliced;
    Image* icon = ui.Box("Icon", ui.root, {120, 120, 40, 40})->AddComponent<Image>();
    icon->sprite = &plain;
    icon->type = Image::Type::Sliced;  // no border: drawn whole
    ui.game.RunFrames(1);
    const std::vector<Quad>& quads = ui.game.Backend().KeptQuadsLastFrame();
    ASSERT_EQ(quads.size(), 10u) << "expected nine pieces of the panel and the icon whole";
    // The headless screen is the reference view: a screen pixel to a canvas pixel.
    EXPECT_EQ(quads[0].size, Vec2(16, 16)) << "expected the corner at its size";
    EXPECT_EQ(quads[4].size, Vec2(768, 268)) << "expected the middle stretched both ways";
    EXPECT_EQ(quads[9].srcW, 32) << "expected the icon drawn from its whole region";
    const DrawCounts counts = ui.game.Backend().LastFrameDrawCounts();
    EXPECT_EQ(counts.drawCalls, 1) << "expected the pieces and the icon in one run of the batch";

    // Simple draws the same sprite stretched, in one quad.
    panel->type = Image::Type::Simple;
    ui.game.RunFrames(1);
    EXPECT_EQ(ui.game.Backend().KeptQuadsLastFrame().size(), 2u);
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
