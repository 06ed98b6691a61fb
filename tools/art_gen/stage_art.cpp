#include "tools/art_gen/stage_art.h"

#include <cmath>

#include "tools/art_gen/glossy.h"
#include "tools/art_gen/palette.h"
#include "tools/art_gen/shapes.h"
#include "tools/art_gen/soft_glow.h"

namespace art {
namespace {

constexpr float kPi = 3.14159265f;

// The whole 1080 x 1920 view at a quarter of its size: the night sky at the top, violet
// below, and a light on the floor around the target line (85% of the way down).
Picture Backdrop() {
    Canvas c(270, 480);
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        const float v = y / 480.0f;
        color = v < 0.55f ? MixRgba(palette::kNight, palette::kViolet, Smoothstep(0, 0.55f, v))
                          : MixRgba(palette::kViolet, palette::kDusk, Smoothstep(0.55f, 1.0f, v));
        cover = 1;
        (void)x;
    });
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        const float dx = (x - 135) / 190.0f, dy = (y - 408) / 150.0f;
        color = palette::kOrchid;
        cover = 0.38f * std::exp(-(dx * dx + dy * dy) * 1.6f);
    });
    // The sides a little darker, to hold the eye on the lanes.
    c.Layer([&](float x, float, Rgba& color, float& cover) {
        const float side = std::fabs(x - 135) / 135.0f;
        color = {0, 0, 0, 1};
        cover = 0.35f * Smoothstep(0.55f, 1.0f, side);
    });
    return c.ToPicture();
}

// One lane, white, to be tinted by its lane's colour: a faint fill that grows towards the
// floor, glowing edges, and soft ends.
Picture Lane() {
    const int w = 128, h = 480;
    Canvas c(w, h);
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        const float u = std::fabs(x / w * 2 - 1);  // 0 in the middle, 1 at the sides
        const float v = y / h;                     // 0 at the top
        const float inside = 1 - Smoothstep(0.88f, 0.95f, u);
        const float fill = (0.12f + 0.2f * v * v) * inside;
        const float edge = 0.75f * std::exp(-std::pow((u - 0.9f) / 0.045f, 2.0f)) +
                           0.25f * std::exp(-std::pow((u - 0.9f) / 0.12f, 2.0f));
        const float ends = Smoothstep(0.0f, 0.16f, v) * (1 - Smoothstep(0.965f, 1.0f, v));
        color = {1, 1, 1, 1};
        cover = std::min(1.0f, fill + edge * (0.55f + 0.45f * v)) * ends;
    });
    return c.ToPicture();
}

// A thin upright line with a faint halo and soft ends (between lanes).
Picture Divider() {
    const int w = 16, h = 256;
    Canvas c(w, h);
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        const float d = std::fabs(x - w / 2.0f);
        const float v = y / h;
        color = {1, 1, 1, 1};
        cover = (std::exp(-d * d / (2 * 1.3f * 1.3f)) + 0.25f * std::exp(-d * d / (2 * 4.0f * 4.0f))) *
                Smoothstep(0.0f, 0.2f, v) * (1 - Smoothstep(0.9f, 1.0f, v));
    });
    return c.ToPicture();
}

// A level line across the lanes: a sharp core, a halo `glowSigma` wide, fading at the ends.
Picture Line(int w, int h, float coreSigma, float glowSigma, float glow) {
    Canvas c(w, h);
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        const float d = std::fabs(y - h / 2.0f);
        const float u = x / w;
        const float ends = Smoothstep(0.0f, 0.12f, u) * (1 - Smoothstep(0.88f, 1.0f, u));
        color = {1, 1, 1, 1};
        cover = std::min(1.0f, std::exp(-d * d / (2 * coreSigma * coreSigma)) +
                                   glow * std::exp(-d * d / (2 * glowSigma * glowSigma))) *
                ends;
    });
    return c.ToPicture();
}

// The player's catcher: a glossy pink bar with round ends and a glow.
Picture Catcher() {
    const int w = 216, h = 88;
    Canvas c(w, h);
    const float cx = w / 2.0f, cy = h / 2.0f;
    auto bar = [&](float x, float y) { return RoundedBox({x - cx, y - cy}, {88, 22}, 22); };
    GlossyStyle s;
    s.top = palette::Lighter(palette::kPink, 0.35f);
    s.bottom = palette::Darker(palette::kPink, 0.2f);
    s.shadeTop = cy - 22;
    s.shadeBottom = cy + 22;
    s.outline = palette::kInk;
    s.outlineWidth = 4;
    s.glow = WithAlpha(palette::kPink, 0.55f);
    s.glowRadius = 5;
    s.shine = 0.5f;
    s.shineInset = 4;
    s.shineTop = cy - 18;
    s.shineBottom = cy + 2;
    PaintGlossy(c, bar, s);
    // A bright mark in the middle, where the notes are caught.
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        color = {1, 1, 1, 1};
        cover = 0.85f * Coverage(RoundedBox({x - cx, y - cy}, {3, 12}, 3));
    });
    return c.ToPicture();
}

// An arrow note pointing `direction` (0 left, 1 down, 2 up, 3 right) in its lane's colour.
Picture Arrow(int direction) {
    const int size = 136;
    Canvas c(size, size);
    const float half = size / 2.0f;
    const float unit = 52.0f;  // pixels of one unit of the outline below
    // Pointing up; y down, so the tip has the lowest y.
    const std::vector<P> outline = {{0, -0.88f},   {0.82f, -0.02f}, {0.36f, -0.02f}, {0.36f, 0.80f},
                                    {-0.36f, 0.80f}, {-0.36f, -0.02f}, {-0.82f, -0.02f}};
    auto arrow = [&](float x, float y) {
        const float sx = (x - half) / unit, sy = (y - half) / unit;
        P local;
        switch (direction) {
            case 0: local = {sy, sx}; break;   // left
            case 1: local = {sx, -sy}; break;  // down
            case 3: local = {sy, -sx}; break;  // right
            default: local = {sx, sy}; break;  // up
        }
        local.y -= 0.04f;  // the outline's middle, from its tip to its foot
        return (Polygon(local, outline) - 0.1f) * unit;
    };
    const Rgba lane = palette::kLane[direction];
    GlossyStyle s;
    s.top = palette::Lighter(lane, 0.4f);
    s.bottom = palette::Darker(lane, 0.25f);
    s.shadeTop = 14;
    s.shadeBottom = size - 14;
    s.outline = palette::kInk;
    s.outlineWidth = 6;
    s.glow = WithAlpha(palette::Lighter(lane, 0.2f), 0.6f);
    s.glowRadius = 4;
    s.rim = 0.35f;
    s.shine = 0.55f;
    s.shineInset = 5;
    s.shineTop = 20;
    s.shineBottom = half + 4;
    PaintGlossy(c, arrow, s);
    return c.ToPicture();
}

// A piece of a hold note's trail, white, to be tinted and stretched along the hold: the
// same across every row, a bright core with soft sides.
Picture Trail() {
    const int w = 48, h = 64;
    Canvas c(w, h);
    c.Layer([&](float x, float, Rgba& color, float& cover) {
        const float u = std::fabs(x / w * 2 - 1);
        color = {1, 1, 1, 1};
        cover = 0.55f * (1 - Smoothstep(0.55f, 0.95f, u)) + 0.45f * std::exp(-u * u / 0.05f);
    });
    return c.ToPicture();
}

// The burst of a caught note: a hot core, a halo and eight rays, white warming outwards.
Picture Spark() {
    const int size = 160;
    Canvas c(size, size);
    const float half = size / 2.0f;
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        const float dx = x - half, dy = y - half;
        const float r = std::sqrt(dx * dx + dy * dy) / half;  // 1 at the edge
        const float angle = std::atan2(dy, dx);
        const float rays = std::pow(std::fabs(std::cos(angle * 4)), 24.0f) * (1 - Smoothstep(0.2f, 0.95f, r)) +
                           0.6f * std::pow(std::fabs(std::cos(angle * 4 + kPi / 4)), 40.0f) *
                               (1 - Smoothstep(0.1f, 0.6f, r));
        const float halo = 0.6f * std::exp(-r * r / 0.06f);
        const float core = std::exp(-r * r / 0.008f);
        color = MixRgba({1, 0.85f, 0.7f, 1}, {1, 1, 1, 1}, Clamp01(core + 0.3f));
        cover = std::min(1.0f, rays * 0.9f + halo + core) * (1 - Smoothstep(0.9f, 1.0f, r));
    });
    return c.ToPicture();
}

}  // namespace

std::vector<ArtPiece> StageArt() {
    std::vector<ArtPiece> art;
    art.push_back({"backdrop", Backdrop()});
    art.push_back({"lane", Lane()});
    art.push_back({"divider", Divider()});
    art.push_back({"release_line", Line(512, 24, 1.2f, 4.5f, 0.35f)});
    art.push_back({"target_line", Line(512, 64, 2.2f, 10.0f, 0.5f)});
    art.push_back({"glow", SoftGlow(256)});
    art.push_back({"catcher", Catcher()});
    const char* const arrows[4] = {"note_left", "note_down", "note_up", "note_right"};
    for (int d = 0; d < 4; ++d) art.push_back({arrows[d], Arrow(d)});
    art.push_back({"trail", Trail()});
    art.push_back({"spark", Spark()});
    return art;
}

}  // namespace art
