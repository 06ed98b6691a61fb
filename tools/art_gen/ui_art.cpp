#include "tools/art_gen/ui_art.h"

#include <cmath>

#include "tools/art_gen/glossy.h"
#include "tools/art_gen/palette.h"
#include "tools/art_gen/shapes.h"
#include "tools/art_gen/soft_glow.h"

namespace art {
namespace {

// A panel's backdrop: deep violet, nearly opaque, a light border and a brighter top edge. It is
// drawn sliced, its corners kept at their size (kPanelBorder texels from each edge).
constexpr int kPanelBorder = 56;
Picture Panel() {
    const int size = 256;
    Canvas c(size, size);
    const float half = size / 2.0f;
    auto box = [&](float x, float y) { return RoundedBox({x - half, y - half}, {half - 4, half - 4}, 48); };
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        color = MixRgba({0.17f, 0.12f, 0.3f, 0.95f}, {0.1f, 0.07f, 0.19f, 0.95f}, Smoothstep(8, size - 8, y));
        cover = Coverage(box(x, y));
    });
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        const float d = box(x, y);
        color = MixRgba({0.78f, 0.58f, 1.0f, 1}, {0.45f, 0.3f, 0.7f, 1}, Smoothstep(8, size - 8, y));
        cover = 0.85f * Coverage(d) * Coverage(-d - 4);
    });
    return c.ToPicture();
}

// A button: a glossy pink slab with rounded corners, drawn sliced (kButtonBorder texels kept at
// each edge: the corners and the outline).
constexpr int kButtonBorder = 50;
Picture Button() {
    const int w = 360, h = 128;
    Canvas c(w, h);
    auto slab = [&](float x, float y) { return RoundedBox({x - w / 2.0f, y - h / 2.0f}, {w / 2.0f - 8, h / 2.0f - 8}, 40); };
    GlossyStyle s;
    s.top = palette::Lighter(palette::kPink, 0.3f);
    s.bottom = {0.82f, 0.27f, 0.58f, 1};
    s.shadeTop = 12;
    s.shadeBottom = h - 12;
    s.outline = {0.2f, 0.06f, 0.2f, 1};
    s.outlineWidth = 4;
    s.rim = 0.3f;
    s.shine = 0.4f;
    s.shineInset = 6;
    s.shineTop = 16;
    s.shineBottom = h / 2.0f + 4;
    PaintGlossy(c, slab, s);
    return c.ToPicture();
}

// The frame of a progress bar: a dark well with round ends and a faint light border; the fill
// (720 x 28) sits 8 pixels inside it.
Picture BarFrame() {
    const int w = 736, h = 44;
    Canvas c(w, h);
    auto well = [&](float x, float y) { return RoundedBox({x - w / 2.0f, y - h / 2.0f}, {w / 2.0f - 1, h / 2.0f - 1}, 21); };
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        color = {0.03f, 0.02f, 0.07f, 0.6f};
        cover = Coverage(well(x, y));
    });
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        const float d = well(x, y);
        color = {1, 1, 1, 0.32f};
        cover = Coverage(d) * Coverage(-d - 2.5f);
    });
    return c.ToPicture();
}

// A progress bar's fill: glossy pink with round ends.
Picture BarFill() {
    const int w = 720, h = 28;
    Canvas c(w, h);
    auto bar = [&](float x, float y) { return RoundedBox({x - w / 2.0f, y - h / 2.0f}, {w / 2.0f - 1, h / 2.0f - 1}, 13); };
    GlossyStyle s;
    s.top = palette::Lighter(palette::kPink, 0.35f);
    s.bottom = {0.9f, 0.36f, 0.68f, 1};
    s.shadeTop = 0;
    s.shadeBottom = h;
    s.rim = 0;
    s.shine = 0.45f;
    s.shineInset = 3;
    s.shineTop = 4;
    s.shineBottom = h / 2.0f;
    PaintGlossy(c, bar, s);
    return c.ToPicture();
}

// A heart, glossy red.
Picture Heart() {
    const int size = 96;
    Canvas c(size, size);
    const float scale = 70.0f;  // pixels of the heart's unit
    auto heart = [&](float x, float y) {
        const P p{(x - size / 2.0f) / scale, (size / 2.0f + 0.55f * scale - y) / scale};  // its point at the bottom
        return (Heart(p) - 0.02f) * scale;
    };
    GlossyStyle s;
    s.top = {1.0f, 0.45f, 0.56f, 1};
    s.bottom = {0.82f, 0.12f, 0.3f, 1};
    s.shadeTop = 10;
    s.shadeBottom = size - 10;
    s.outline = {0.2f, 0.03f, 0.1f, 1};
    s.outlineWidth = 4;
    s.rim = 0.3f;
    s.shine = 0.5f;
    s.shineInset = 5;
    s.shineTop = 14;
    s.shineBottom = size / 2.0f;
    PaintGlossy(c, heart, s);
    return c.ToPicture();
}

// A gold coin with a raised star.
Picture Coin() {
    const int size = 96;
    Canvas c(size, size);
    const float half = size / 2.0f;
    auto disc = [&](float x, float y) { return Circle({x - half, y - half}, 42); };
    GlossyStyle s;
    s.top = {1.0f, 0.88f, 0.42f, 1};
    s.bottom = {0.88f, 0.56f, 0.1f, 1};
    s.shadeTop = 8;
    s.shadeBottom = size - 8;
    s.outline = {0.32f, 0.18f, 0.02f, 1};
    s.outlineWidth = 4;
    s.rim = 0.3f;
    s.shine = 0;
    PaintGlossy(c, disc, s);
    // The inner ring and the star, a shade darker, with a light edge above.
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        const float d = std::fabs(Circle({x - half, y - half}, 30));
        color = {0.7f, 0.42f, 0.05f, 1};
        cover = 0.7f * Coverage(d - 1.5f);
    });
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        color = {0.8f, 0.5f, 0.08f, 1};
        cover = Coverage(Star({x - half, y - half + 1}, 20, 0.45f));
    });
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        color = {1.0f, 0.95f, 0.7f, 1};
        cover = Coverage(Star({x - half, y - half - 1}, 19, 0.45f));
    });
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        color = {0.98f, 0.78f, 0.25f, 1};
        cover = Coverage(Star({x - half, y - half}, 18, 0.45f));
    });
    // The shine, over everything.
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        const float inside = disc(x, y) + 9;
        color = {1, 1, 1, 1};
        cover = 0.4f * Coverage(inside) * (1 - Smoothstep(10, half, y));
    });
    return c.ToPicture();
}

// The loading overlay's backdrop: the whole view at a quarter of its size, deep violet with
// a light from above the title.
Picture Backdrop() {
    Canvas c(270, 480);
    c.Layer([&](float, float y, Rgba& color, float& cover) {
        color = MixRgba({0.07f, 0.045f, 0.13f, 1}, {0.025f, 0.02f, 0.05f, 1}, Smoothstep(0, 480, y));
        cover = 1;
    });
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        const float dx = (x - 135) / 170.0f, dy = (y - 170) / 170.0f;
        color = palette::kOrchid;
        cover = 0.3f * std::exp(-(dx * dx + dy * dy) * 1.8f);
    });
    return c.ToPicture();
}

}  // namespace

std::vector<ArtPiece> UiArt() {
    std::vector<ArtPiece> art;
    art.push_back({"panel", Panel(), {kPanelBorder, kPanelBorder, kPanelBorder, kPanelBorder}});
    art.push_back({"button", Button(), {kButtonBorder, kButtonBorder, kButtonBorder, kButtonBorder}});
    art.push_back({"bar_frame", BarFrame()});
    art.push_back({"bar_fill", BarFill()});
    art.push_back({"heart", Heart()});
    art.push_back({"coin", Coin()});
    art.push_back({"loading_backdrop", Backdrop()});
    art.push_back({"glow", SoftGlow(256)});
    return art;
}

}  // namespace art
