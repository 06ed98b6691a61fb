// The art's distance field of a coverage mask: the signed distance to a smooth edge, from deep
// inside to far out in the margin around the mask, within half a pixel of the true one (what
// the words' outlines, glows and shines are painted from).
#include "tools/art_gen/distance_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// A disc of radius `r` about (cx, cy), anti-aliased by counting subpixels.
art::CoverageMask Disc(int w, int h, float cx, float cy, float r) {
    art::CoverageMask mask;
    mask.width = w;
    mask.height = h;
    mask.cover.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int in = 0;
            for (int sy = 0; sy < 8; ++sy)
                for (int sx = 0; sx < 8; ++sx)
                    in += std::hypot(x + (sx + 0.5f) / 8 - cx, y + (sy + 0.5f) / 8 - cy) < r;
            mask.cover[static_cast<size_t>(y) * w + x] = in / 64.0f;
        }
    return mask;
}

TEST(DistanceField, FollowsASmoothEdgeInsideOutsideAndInTheMargin) {
    // A disc of radius 20 touching the mask's right edge, in 16 pixels of margin.
    const float r = 20, cx = 26.3f, cy = 22.7f;
    const int margin = 16;
    const art::DistanceField field(Disc(47, 46, cx, cy, r), margin);
    ASSERT_EQ(field.Width(), 47 + 2 * margin);
    ASSERT_EQ(field.Height(), 46 + 2 * margin);
    struct Point {
        const char* where;
        float x, y;  // in the mask's pixels
    };
    const Point points[] = {
        {"deep inside", cx - 9, cy + 9},
        {"half way in", cx + 10, cy},
        {"just inside", cx, cy - 19.4f},
        {"on the edge", cx - r * 0.6f, cy + r * 0.8f},
        {"just outside", cx + 14.5f, cy + 14.5f},
        {"beside the mask", cx + 30, cy},
        {"in the margin's corner", -14, -14},
    };
    for (const Point& p : points) {
        const float expected = std::hypot(p.x - cx, p.y - cy) - r;
        const float got = field.Sample(p.x + margin, p.y + margin);
        EXPECT_NEAR(got, expected, 0.5f) << p.where << ": expected " << expected << ", got " << got;
    }
}

}  // namespace
