#include "tools/art_gen/story_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/art_gen/glossy.h"
#include "tools/art_gen/palette.h"
#include "tools/art_gen/shapes.h"

namespace art {
namespace {

struct Look {
    Rgba light;   // the spotlight and the card's border
    Rgba deep;    // the card's floor
    int accent;   // 0 headphones, 1 top hat, 2 spikes
};

float Union(float a, float b) { return std::min(a, b); }

// A chapter picture: a rounded card, a spotlight from above, the opponent's silhouette with
// its accent, and four small notes in the lane colours around it.
Picture ChapterPicture(const Look& look) {
    const int size = 400;
    const float half = size / 2.0f;
    Canvas c(size, size);
    auto card = [&](float x, float y) { return RoundedBox({x - half, y - half}, {half - 6, half - 6}, 48); };
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        color = MixRgba(palette::Darker(look.deep, 0.35f), palette::kNight, Smoothstep(0, size, y));
        cover = Coverage(card(x, y));
    });
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        const float dx = (x - half) / 150.0f, dy = (y - 150) / 190.0f;
        color = look.light;
        cover = 0.55f * std::exp(-(dx * dx + dy * dy) * 2.2f) * Coverage(card(x, y));
    });
    // The floor's ring of light under the singer.
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        const float dx = (x - half) / 150.0f, dy = (y - 352) / 26.0f;
        color = palette::Lighter(look.light, 0.3f);
        cover = 0.5f * std::exp(-(dx * dx + dy * dy) * 1.6f) * Coverage(card(x, y));
    });

    // The silhouette: head, neck and shoulders, cut by the card's edge.
    const P head{half, 170};
    auto body = [&](float x, float y) {
        const P p{x, y};
        const float h = Circle(p - head, 62);
        const float neck = RoundedBox(p - P{half, 245}, {22, 30}, 10);
        const float shoulders = RoundedBox(p - P{half, 345}, {120, 80}, 70);
        float accent = 1e9f;
        if (look.accent == 0) {
            // Headphones: a band over the head and a cup at each ear.
            const float band = std::fabs(Circle(p - head, 78)) - 9;
            const float upper = y < head.y ? band : 1e9f;
            const float cups = Union(RoundedBox(p - P{half - 74, 178}, {18, 34}, 14), RoundedBox(p - P{half + 74, 178}, {18, 34}, 14));
            accent = Union(upper, cups);
        } else if (look.accent == 1) {
            // A top hat, a little tilted.
            const P q = p - P{half + 10, 96};
            const float cs = std::cos(0.12f), sn = std::sin(0.12f);
            const P r{q.x * cs - q.y * sn, q.x * sn + q.y * cs};
            accent = Union(RoundedBox(r - P{0, -40}, {46, 46}, 6), RoundedBox(r - P{0, 8}, {80, 9}, 8));
        } else {
            // A crown of spikes standing out of the hair.
            std::vector<P> v;
            for (int i = 0; i <= 4; ++i) {
                const float t = static_cast<float>(i) / 4.0f;
                v.push_back({half - 70 + 140 * t, 130});
                if (i < 4) v.push_back({half - 70 + 140 * (t + 0.125f), 70 + 12 * std::fabs(2.0f - static_cast<float>(i) - 0.5f)});
            }
            v.push_back({half + 70, 150});
            v.push_back({half - 70, 150});
            accent = Polygon(p, v);
        }
        return Union(Union(Union(h, neck), shoulders), accent);
    };
    GlossyStyle s;
    s.top = palette::Lighter(palette::Darker(look.deep, 0.5f), 0.05f);
    s.bottom = palette::kInk;
    s.shadeTop = 100;
    s.shadeBottom = size;
    s.outline = palette::Lighter(look.light, 0.4f);
    s.outlineWidth = 4;
    s.glow = WithAlpha(look.light, 0.6f);
    s.glowRadius = 10;
    s.rim = 0.2f;
    s.shine = 0.15f;
    s.shineInset = 8;
    s.shineTop = 110;
    s.shineBottom = 220;
    Canvas figure(size, size);
    PaintGlossy(figure, [&](float x, float y) { return std::max(body(x, y), card(x, y)); }, s);
    const Picture drawn = figure.ToPicture();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint8_t* px = drawn.At(x, y);
            if (px[3] == 0) continue;
            c.Over(x, y, {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1}, px[3] / 255.0f);
        }

    // Notes in the lane colours, floating around the head.
    const P spots[4] = {{70, 120}, {96, 250}, {330, 110}, {306, 240}};
    for (int i = 0; i < 4; ++i) {
        c.Layer([&](float x, float y, Rgba& color, float& cover) {
            const P p = P{x, y} - spots[i];
            const float dot = Circle(p, 13);
            const float stem = RoundedBox(p - P{11, -26}, {3, 26}, 2);
            const float flag = RoundedBox(p - P{20, -46}, {11, 5}, 4);
            color = palette::kLane[i];
            cover = 0.9f * Coverage(Union(Union(dot, stem), flag));
        });
    }
    // The card's border.
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        const float d = card(x, y);
        color = palette::Lighter(look.light, 0.25f);
        cover = Coverage(d) * Coverage(-d - 5);
    });
    return c.ToPicture();
}

// A selector's arrow: a glossy pink disc with a white chevron pointing left or right.
Picture Arrow(bool right) {
    const int size = 140;
    Canvas c(size, size);
    const float half = size / 2.0f;
    GlossyStyle s;
    s.top = palette::Lighter(palette::kPink, 0.3f);
    s.bottom = {0.82f, 0.27f, 0.58f, 1};
    s.shadeTop = 8;
    s.shadeBottom = size - 8;
    s.outline = {0.2f, 0.06f, 0.2f, 1};
    s.outlineWidth = 4;
    s.rim = 0.3f;
    s.shine = 0.35f;
    s.shineInset = 6;
    s.shineTop = 12;
    s.shineBottom = half;
    PaintGlossy(c, [&](float x, float y) { return Circle({x - half, y - half}, half - 6); }, s);
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        const float dx = right ? x - half : half - x;
        const P p{dx, y - half};
        std::vector<P> chevron = {{-10, -34}, {24, 0}, {-10, 34}, {-26, 22}, {-2, 0}, {-26, -22}};
        color = {1, 1, 1, 1};
        cover = Coverage(Polygon(p, chevron) - 2);
    });
    return c.ToPicture();
}

}  // namespace

void AddStoryArt(std::vector<ArtPiece>& ui) {
    const Look looks[3] = {
        {{0.3f, 0.85f, 0.95f, 1}, {0.1f, 0.35f, 0.5f, 1}, 0},   // teal, headphones
        {{0.75f, 0.5f, 1.0f, 1}, {0.3f, 0.15f, 0.5f, 1}, 1},    // violet, top hat
        {{1.0f, 0.6f, 0.35f, 1}, {0.5f, 0.2f, 0.12f, 1}, 2},    // ember, spikes
    };
    for (int i = 0; i < 3; ++i) ui.push_back({"story_art_" + std::to_string(i), ChapterPicture(looks[i])});
    ui.push_back({"story_arrow_left", Arrow(false)});
    ui.push_back({"story_arrow_right", Arrow(true)});
}

}  // namespace art
