/*
 * Renders a word to a coverage mask, turns it into a distance field and paints each layer from
 * that one field: the glow, then the shadow, then the glossy letters over both. `out` is set only
 * on success.
 */
#include "tools/art_gen/glossy_word.h"

#include <cmath>

#include "tools/art_gen/distance_field.h"
#include "tools/art_gen/glossy.h"
#include "tools/art_gen/palette.h"
#include "tools/art_gen/text_mask.h"

namespace art {

bool GlossyWord(const std::string& fontFile, const std::string& text, const WordLook& look, Picture& out,
                std::string& error) {
    // The ink's height is not the font's size: measure it once and scale the size to it.
    constexpr int kTrialSize = 200;
    CoverageMask mask;
    if (!RenderTextMask(fontFile, text, kTrialSize, mask, error)) return false;
    // Boldening grows the ink at top and bottom, so it comes off twice: 92 with bolden 2 leaves
    // 88, and trial ink 160 high would give size 200 * 88 / 160 = 110.
    const float letters = look.inkHeight - 2 * look.bolden;
    const int size = static_cast<int>(std::lround(kTrialSize * letters / static_cast<float>(mask.height)));
    if (!RenderTextMask(fontFile, text, size, mask, error)) return false;

    const float reach = look.bolden + look.outline;  // the outline's outer edge, from the letters'
    // Clear space on each side for the layers that spread past the letters: 2 + 6 + 3 * 5 + 4 = 27
    // pixels for a judgement word.
    const int margin = static_cast<int>(std::ceil(reach + look.glowRadius * 5 + look.shadow));
    const DistanceField field(mask, margin);
    auto shape = [&](float x, float y) { return field.Sample(x, y) - reach; };

    Canvas c(field.Width(), field.Height());
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        color = WithAlpha(palette::Lighter(look.accent, 0.15f), 0.6f);
        cover = GlowFalloff(shape(x, y), look.glowRadius);
    });
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        color = palette::kInk;
        // Sampling higher up moves the shadow down; the -1 widens it by a pixel.
        cover = 0.7f * Coverage(shape(x, y - look.shadow) - 1);
    });
    const float top = static_cast<float>(margin), bottom = static_cast<float>(margin + mask.height);
    GlossyStyle s;
    s.top = palette::Lighter(look.accent, 0.65f);
    s.bottom = palette::Darker(look.accent, 0.12f);
    s.shadeTop = top;
    s.shadeBottom = bottom;
    s.outline = palette::kInk;
    s.outlineWidth = look.outline;
    s.rim = 0.45f;
    s.shine = 0.5f;
    s.shineInset = std::max(2.0f, look.outline * 0.6f);
    s.shineTop = top + (bottom - top) * 0.2f;
    s.shineBottom = top + (bottom - top) * 0.55f;
    PaintGlossy(c, shape, s);
    out = c.ToPicture();
    return true;
}

}  // namespace art
