// Fonts opened with SDL2_ttf, shared by both back-ends so that a text measures the same with
// or without a window. Needs no SDL video: only the TrueType library, started on first use.
// Gives single glyphs (their boxes, their pixels, the kerning between two); lines are laid out
// from them by the glyph cache.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/glyph.h"

struct _TTF_Font;
struct SDL_Surface;

namespace lf {

class TtfFonts {
public:
    TtfFonts() = default;
    ~TtfFonts() { Close(); }
    TtfFonts(const TtfFonts&) = delete;
    TtfFonts& operator=(const TtfFonts&) = delete;

    FontId Load(const std::string& path, int pixelSize, std::string& error);
    // All zero for an unknown font.
    TextMetrics Metrics(FontId font) const;
    // The glyph's box and advance (no texture, no place in a page); false for an unknown font.
    // A character the font lacks has the box of the font's "missing" glyph, as SDL_ttf draws it.
    bool Box(FontId font, char32_t codepoint, Glyph& out);
    // The glyph white, its coverage in alpha (32-bit ARGB), on a surface as high as the line:
    // x = 0 is min(0, left) from the pen, y = 0 is max(ascent, top) above the baseline. For the
    // caller to free; null, with the reason in `error`, when it cannot be rendered.
    SDL_Surface* Render(FontId font, char32_t codepoint, std::string& error);
    // FreeType's kerning of the pair, in whole pixels (0 for an unknown font).
    int PairKerning(FontId font, char32_t left, char32_t right);
    // The width of a line as SDL_ttf lays it out itself (0 for an unknown font).
    int LineWidth(FontId font, std::string_view utf8);
    // Closes every font and stops the TrueType library (if this started it). Ids die with it.
    void Close();

private:
    _TTF_Font* Find(FontId font) const;

    std::vector<_TTF_Font*> fonts_;  // by id - 1
    std::vector<TextMetrics> metrics_;
    std::string scratch_;
    bool started_ = false;
};

}  // namespace lf
