/*
 * Paints each picture in pixels, y growing downwards, on a canvas of its own size. Shapes are
 * signed distances, negative inside, which Coverage turns into the cover that Canvas::Layer asks
 * for. The card and the portrait disc are layered directly; the lock and the arrows get their
 * bodies from PaintGlossy and a flat symbol on top. Later layers cover earlier ones, so the order
 * within a function matters.
 */
#include "tools/art_gen/free_play_art.h"

#include <algorithm>
#include <cmath>

#include "tools/art_gen/glossy.h"
#include "tools/art_gen/palette.h"
#include "tools/art_gen/shapes.h"

namespace art {
namespace {

// A row's card: violet, a light border and round corners, drawn sliced over the row (its
// corners, kRowCardBorder texels from each edge, kept at their size).
constexpr int kRowCardBorder = 60;
Picture RowCard() {
    const int w = 400, h = 240;
    Canvas c(w, h);
    // The box stays 6 pixels clear of the canvas edge and its corner radius is 52, so the curve
    // ends 58 pixels in, inside the 60 of kRowCardBorder. A larger radius would push the curve
    // into the part that is stretched.
    auto box = [&](float x, float y) { return RoundedBox({x - w / 2.0f, y - h / 2.0f}, {w / 2.0f - 6, h / 2.0f - 6}, 52); };
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        color = MixRgba({0.2f, 0.13f, 0.34f, 0.96f}, {0.11f, 0.07f, 0.2f, 0.96f}, Smoothstep(8, h - 8, y));
        cover = Coverage(box(x, y));
    });
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        const float d = box(x, y);
        color = MixRgba({0.8f, 0.6f, 1.0f, 1}, {0.4f, 0.27f, 0.62f, 1}, Smoothstep(8, h - 8, y));
        // The product of the two covers leaves a band where d lies between -4 and 0: a border 4
        // pixels wide just inside the card's edge.
        cover = 0.8f * Coverage(d) * Coverage(-d - 4);
    });
    return c.ToPicture();
}

// A padlock: a steel shackle over a glossy gold body with a dark keyhole.
Picture Lock() {
    const int w = 96, h = 112;
    Canvas c(w, h);
    const float cx = w / 2.0f;
    // The shackle: a thick arch above the body.
    auto shackle = [&](float x, float y) {
        const P p{x - cx, y - 46};
        const float ring = std::fabs(Circle(p, 22)) - 7;
        // Above the centre a ring from radius 15 to 29, below it two upright bars of the same
        // thickness. At p.y = 0 both formulas give the same distance, so they join without a step.
        const float arch = p.y <= 0 ? ring : std::fabs(std::fabs(p.x) - 22) - 7;
        // The large distance cuts the bars off at row 46 + 14 = 60. The body starts at row 50 and
        // is painted afterwards, so it hides the cut ends.
        return p.y > 14 ? 1e3f : arch;
    };
    GlossyStyle steel;
    steel.top = {0.92f, 0.92f, 0.98f, 1};
    steel.bottom = {0.55f, 0.55f, 0.66f, 1};
    steel.shadeTop = 14;
    steel.shadeBottom = 60;
    steel.outline = palette::kInk;
    steel.outlineWidth = 4;
    steel.rim = 0.2f;
    steel.shine = 0;
    PaintGlossy(c, shackle, steel);
    auto body = [&](float x, float y) { return RoundedBox({x - cx, y - 78}, {36, 28}, 10); };
    GlossyStyle gold;
    gold.top = {1.0f, 0.86f, 0.4f, 1};
    gold.bottom = {0.85f, 0.52f, 0.1f, 1};
    gold.shadeTop = 50;
    gold.shadeBottom = 106;
    gold.outline = palette::kInk;
    gold.outlineWidth = 4;
    gold.rim = 0.3f;
    gold.shine = 0.45f;
    gold.shineInset = 5;
    gold.shineTop = 54;
    gold.shineBottom = 76;
    PaintGlossy(c, body, gold);
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        // The smaller distance joins the two shapes: the round hole covers rows 67 to 81 and the
        // slot 77 to 95, so they overlap.
        const float hole = std::min(Circle({x - cx, y - 74}, 7), RoundedBox({x - cx, y - 86}, {3.5f, 9}, 3));
        color = {0.25f, 0.13f, 0.03f, 1};
        cover = Coverage(hole);
    });
    return c.ToPicture();
}

// The disc behind a portrait: a dark well with a bright ring.
Picture PortraitFrame() {
    const int size = 256;
    Canvas c(size, size);
    const float half = size / 2.0f;
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        const float d = Circle({x - half, y - half}, half - 4);
        color = MixRgba({0.3f, 0.18f, 0.45f, 1}, {0.12f, 0.07f, 0.22f, 1}, Smoothstep(0, size, y));
        cover = Coverage(d);
    });
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        // A ring 10 pixels wide, from radius 114 to 124, whose outer edge falls on that of the
        // dark disc.
        const float d = std::fabs(Circle({x - half, y - half}, half - 9)) - 5;
        color = MixRgba(palette::Lighter(palette::kPink, 0.35f), {0.55f, 0.3f, 0.85f, 1}, Smoothstep(0, size, y));
        cover = Coverage(d);
    });
    return c.ToPicture();
}

// A round glossy button with a white triangle pointing left (`dir` -1) or right (+1).
Picture Arrow(float dir) {
    const int size = 112;
    Canvas c(size, size);
    const float half = size / 2.0f;
    auto disc = [&](float x, float y) { return Circle({x - half, y - half}, 50); };
    GlossyStyle s;
    s.top = {0.6f, 0.5f, 0.98f, 1};
    s.bottom = {0.33f, 0.22f, 0.7f, 1};
    s.shadeTop = 8;
    s.shadeBottom = size - 8;
    s.outline = palette::kInk;
    s.outlineWidth = 4;
    s.rim = 0.3f;
    s.shine = 0.35f;
    s.shineInset = 6;
    s.shineTop = 12;
    s.shineBottom = half;
    PaintGlossy(c, disc, s);
    // `dir` flips the triangle about the centre column, 56: for +1 the tip is at x 76 and the base
    // at 42, for -1 they are at 36 and 70.
    const std::vector<P> triangle = {{half + dir * 20, half}, {half - dir * 14, half - 22}, {half - dir * 14, half + 22}};
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        color = {1, 1, 1, 1};
        cover = Coverage(Polygon({x, y}, triangle) - 3);
    });
    return c.ToPicture();
}

}  // namespace

void AddFreePlayArt(std::vector<ArtPiece>& art) {
    art.push_back({"row_card", RowCard(), {kRowCardBorder, kRowCardBorder, kRowCardBorder, kRowCardBorder}});
    art.push_back({"lock", Lock()});
    art.push_back({"portrait_frame", PortraitFrame()});
    art.push_back({"arrow_left", Arrow(-1)});
    art.push_back({"arrow_right", Arrow(1)});
}

}  // namespace art
