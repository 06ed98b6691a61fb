/*
 * Paints the count-down words through GlossyWord and the pause button from distance functions,
 * appending each picture to the caller's list. The words come first, so a font failure returns
 * before the button is painted.
 */
#include "tools/art_gen/play_ui_art.h"

#include "tools/art_gen/glossy.h"
#include "tools/art_gen/glossy_word.h"
#include "tools/art_gen/palette.h"
#include "tools/art_gen/shapes.h"

namespace art {
namespace {

// A round glossy pink button with two white bars.
Picture PauseButton() {
    const int size = 128;
    Canvas c(size, size);
    const float half = size / 2.0f;
    auto disc = [&](float x, float y) { return Circle({x - half, y - half}, 56); };
    GlossyStyle s;
    s.top = palette::Lighter(palette::kPink, 0.3f);
    s.bottom = {0.78f, 0.25f, 0.56f, 1};
    // The disc's own top and bottom rows, 64 - 56 and 64 + 56; the 8 pixels left outside it hold
    // the glow.
    s.shadeTop = 8;
    s.shadeBottom = size - 8;
    s.outline = palette::kInk;
    s.outlineWidth = 5;
    s.glow = WithAlpha(palette::kPink, 0.5f);
    s.glowRadius = 2;
    s.rim = 0.35f;
    // No shine here, because the bars are still to come and the last layer has to lie over them
    // too.
    s.shine = 0;
    PaintGlossy(c, disc, s);
    auto bars = [&](float x, float y) {
        // Folding x about the middle lets one box draw both bars, centred at 64 - 13 = 51 and 64 +
        // 13 = 77.
        const float dx = std::fabs(x - half) - 13;
        return RoundedBox({dx, y - half}, {7.5f, 24}, 6);
    };
    // The bars pressed in: a dark edge above them, white below.
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        color = {0.35f, 0.05f, 0.25f, 1};
        cover = 0.55f * Coverage(bars(x, y + 2.5f) - 1);
    });
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        color = MixRgba({1, 1, 1, 1}, {1.0f, 0.86f, 0.95f, 1}, Smoothstep(half - 24, half + 24, y));
        cover = Coverage(bars(x, y));
    });
    // The shine, over everything, on the upper half of the disc.
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        // Shrinks the disc to a radius of 56 - 11 = 45, so the shine stays clear of the outline
        // and rim.
        const float inside = disc(x, y) + 11;
        color = {1, 1, 1, 1};
        cover = 0.38f * Coverage(inside) * Smoothstep(0, 3, -inside) * (1 - Smoothstep(18, half + 2, y));
    });
    return c.ToPicture();
}

}  // namespace

bool AddPlayUiArt(const std::string& fontFile, std::vector<ArtPiece>& art, std::string& error) {
    struct Count {
        const char* name;
        const char* text;
        Rgba accent;
    };
    const Count counts[] = {
        {"count_3", "3", {1.0f, 0.42f, 0.72f, 1}},   // pink
        {"count_2", "2", {0.35f, 0.7f, 1.0f, 1}},    // sky blue
        {"count_1", "1", {0.4f, 0.92f, 0.6f, 1}},    // mint
        {"count_go", "GO!", {1.0f, 0.78f, 0.25f, 1}},  // gold
    };
    for (const Count& count : counts) {
        WordLook look;
        look.accent = count.accent;
        look.inkHeight = 300;
        look.bolden = 6;
        look.outline = 14;
        look.glowRadius = 6;
        look.shadow = 9;
        Picture picture;
        // The comma puts the picture's name before the message, then returns false; words added
        // before the failure stay in `art`.
        if (!GlossyWord(fontFile, count.text, look, picture, error)) return error = count.name + (": " + error), false;
        art.push_back({count.name, std::move(picture)});
    }
    art.push_back({"pause", PauseButton()});
    return true;
}

}  // namespace art
