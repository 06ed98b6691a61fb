/*
 * Paints the score effect's pictures by running a function over the pixels of a PartCanvas layer.
 * Each function turns the pixel into a local point and shapes only the cover, from its distance
 * and direction, fading it out towards the rim so the square edge does not show. AddBurstArt
 * appends the results under their region names, with no border.
 */
#include "tools/art_gen/burst_art.h"

#include <cmath>

#include "tools/art_gen/part_canvas.h"

namespace art {

Picture GlowRing(float sizeUnits) {
    PartCanvas c(sizeUnits, sizeUnits);
    const float r = sizeUnits * 0.4f, width = sizeUnits * 0.035f;
    c.Pixels().Layer([&](float x, float y, Rgba& color, float& cover) {
        const P p = c.Local(x, y);
        const float d = std::fabs(Length(p) - r);
        color = {1, 1, 1, 1};
        // The halo is a Gaussian twice as wide as the line's half width, centred on the line
        // itself, so the sum is capped at 1.
        cover = std::min(1.0f, Coverage((d - width) * kFigurePixelsPerUnit) + 0.5f * std::exp(-d * d / (2 * width * width * 4)));
        cover *= 1 - Smoothstep(sizeUnits * 0.46f, sizeUnits * 0.5f, Length(p));
    });
    return c.ToPicture();
}

namespace {

// A four-pointed sparkle with a round glow in its middle.
Picture Sparkle(float sizeUnits) {
    PartCanvas c(sizeUnits, sizeUnits);
    const float half = sizeUnits / 2;
    c.Pixels().Layer([&](float x, float y, Rgba& color, float& cover) {
        const P p = c.Local(x, y);
        const float ax = std::fabs(p.x) / half, ay = std::fabs(p.y) / half;
        // Concave sides: |x|^0.5 + |y|^0.5 < 1 is the sparkle's shape.
        const float shape = std::sqrt(ax) + std::sqrt(ay);
        const float r = Length(p) / half;
        color = {1, 1, 1, 1};
        // Along an axis the arms reach the full half size, on a diagonal only a quarter of it (0.5
        // + 0.5 = 1). The factor 8 makes the body solid once shape falls to 0.875.
        cover = std::min(1.0f, Clamp01((1.0f - shape) * 8) + 0.6f * std::exp(-r * r / 0.05f)) *
                (1 - Smoothstep(0.92f, 1.0f, r));
    });
    return c.ToPicture();
}

// Twelve tapering rays about an empty middle.
Picture Rays(float sizeUnits) {
    PartCanvas c(sizeUnits, sizeUnits);
    const float half = sizeUnits / 2;
    c.Pixels().Layer([&](float x, float y, Rgba& color, float& cover) {
        const P p = c.Local(x, y);
        const float r = Length(p) / half;
        const float angle = std::atan2(p.y, p.x);
        // |cos(6 * angle)| peaks every 30 degrees, hence twelve rays; the power grows with r,
        // which narrows them outwards.
        const float ray = std::pow(std::fabs(std::cos(angle * 6)), 18.0f + 30.0f * r);
        color = {1, 1, 1, 1};
        cover = ray * Smoothstep(0.35f, 0.55f, r) * (1 - Smoothstep(0.75f, 0.98f, r));
    });
    return c.ToPicture();
}

}  // namespace

void AddBurstArt(std::vector<ArtPiece>& art) {
    art.push_back({"burst_ring", GlowRing(1.5f)});
    art.push_back({"burst_star", Sparkle(1.0f)});
    art.push_back({"burst_rays", Rays(1.5f)});
}

}  // namespace art
