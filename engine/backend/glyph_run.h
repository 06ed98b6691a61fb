// A line of UTF-8 laid out glyph by glyph the way SDL_ttf lays out a line it renders whole: each
// glyph at the pen, the pen moved on by the glyph's advance and the kerning of each pair. The
// line's box is the one SDL_ttf would make its picture of that line: from the first pen position
// (or a glyph reaching back before it) to the last pen position (or a glyph reaching past it),
// and from the top of the line (or a glyph above it) to its bottom (or a glyph below).
#pragma once
#include <algorithm>
#include <string_view>

#include "engine/backend/backend.h"
#include "engine/backend/glyph.h"
#include "engine/backend/utf8.h"

namespace lf {

// Pixels from the first pen position (x) and from the top of the line, ascent above the baseline (y, down).
struct GlyphRunBox {
    int left = 0, right = 0;
    int top = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// `source` gives `const Glyph* GlyphOf(FontId, char32_t)` and `int Kerning(FontId, char32_t, char32_t)`;
// `onGlyph(const Glyph&, int penX)` is called for every glyph, spaces too, in order.
template <class Source, class OnGlyph>
GlyphRunBox WalkGlyphs(Source& source, FontId font, const TextMetrics& metrics, std::string_view utf8,
                       OnGlyph&& onGlyph) {
    GlyphRunBox box;
    box.bottom = metrics.height;
    int pen = 0;
    char32_t previous = 0;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = utf8::Next(utf8, i);
        if (utf8::TakesNoRoom(cp)) continue;
        const Glyph* glyph = source.GlyphOf(font, cp);
        if (glyph == nullptr) return {};
        if (previous != 0) pen += source.Kerning(font, previous, cp);
        box.left = std::min(box.left, pen + glyph->left);
        box.right = std::max(box.right, pen + glyph->left + glyph->width);
        box.top = std::min(box.top, metrics.ascent - glyph->top);
        box.bottom = std::max(box.bottom, metrics.ascent - (glyph->top - glyph->height));
        onGlyph(*glyph, pen);
        pen += glyph->advance;
        previous = cp;
    }
    box.right = std::max(box.right, pen);
    return box;
}

}  // namespace lf
