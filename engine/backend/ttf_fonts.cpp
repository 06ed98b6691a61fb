/*
 * Opens TrueType fonts through SDL_ttf and answers for them by id, from single glyphs to whole
 * lines. Load starts the library when needed and appends the font and its line measurements to two
 * parallel vectors, so id n sits at index n - 1 in both and 0 stands for failure. The other
 * lookups go through Find, which gives null for an id outside that range. After Close the
 * numbering begins at 1 again.
 */
#include "engine/backend/ttf_fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

namespace lf {

FontId TtfFonts::Load(const std::string& path, int pixelSize, std::string& error) {
    if (pixelSize <= 0) {
        error = "cannot open the font '" + path + "' at " + std::to_string(pixelSize) +
                " pixels: the size must be positive";
        return 0;
    }
    if (!started_) {
        if (TTF_Init() != 0) {
            error = std::string("cannot start the TrueType library: ") + TTF_GetError();
            return 0;
        }
        // Set only once TTF_Init has succeeded, so a failed start is tried again by the next Load,
        // and Close pairs one TTF_Quit with one successful start.
        started_ = true;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        error = "cannot open the font '" + path + "': " + TTF_GetError();
        return 0;
    }
    TextMetrics m;
    m.ascent = TTF_FontAscent(font);
    m.descent = TTF_FontDescent(font);
    m.height = TTF_FontHeight(font);
    m.lineSkip = TTF_FontLineSkip(font);
    fonts_.push_back(font);
    metrics_.push_back(m);
    return static_cast<FontId>(fonts_.size());
}

TTF_Font* TtfFonts::Find(FontId font) const {
    if (font == 0 || font > fonts_.size()) return nullptr;
    return fonts_[font - 1];
}

TextMetrics TtfFonts::Metrics(FontId font) const {
    if (Find(font) == nullptr) return {};
    return metrics_[font - 1];
}

bool TtfFonts::Box(FontId font, char32_t codepoint, Glyph& out) {
    TTF_Font* f = Find(font);
    if (f == nullptr) return false;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // Cleared before measuring, so a character that cannot be measured leaves zeros and still
    // returns true; false is kept for an unknown font, and then `out` is untouched.
    out = {};
    if (TTF_GlyphMetrics32(f, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return true;  // an empty box
    out.left = minX;
    out.width = maxX - minX;
    // Glyph extents count upwards from the baseline: maxY = 12 and minY = -3 give top 12 and
    // height 15.
    out.top = maxY;
    out.height = maxY - minY;
    out.advance = advance;
    return true;
}

SDL_Surface* TtfFonts::Render(FontId font, char32_t codepoint, std::string& error) {
    TTF_Font* f = Find(font);
    if (f == nullptr) return nullptr;
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(f, codepoint, SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codepoint));
        error = std::string("cannot render the character ") + name + ": " + TTF_GetError();
        return nullptr;
    }
    // Whatever layout the library returns, the caller gets ARGB8888. The first surface is freed
    // whether or not the conversion worked, and a failed conversion is returned as null.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (surface == nullptr) error = std::string("cannot convert a rendered character: ") + SDL_GetError();
    }
    return surface;
}

int TtfFonts::PairKerning(FontId font, char32_t left, char32_t right) {
    TTF_Font* f = Find(font);
    return f != nullptr ? TTF_GetFontKerningSizeGlyphs32(f, left, right) : 0;
}

int TtfFonts::LineWidth(FontId font, std::string_view utf8) {
    TTF_Font* f = Find(font);
    if (f == nullptr || utf8.empty()) return 0;
    // SDL_ttf needs a zero-terminated string, which a string_view does not promise. Using a member
    // lets the buffer's capacity be reused from one line to the next.
    scratch_.assign(utf8.data(), utf8.size());
    int w = 0, h = 0;
    return TTF_SizeUTF8(f, scratch_.c_str(), &w, &h) == 0 ? w : 0;
}

void TtfFonts::Close() {
    // Fonts are closed while the library is still running, before TTF_Quit. A second call finds
    // empty lists and started_ false and does nothing, so the destructor may follow an explicit
    // Close.
    for (TTF_Font* font : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    metrics_.clear();
    if (started_) TTF_Quit();  // counted: others' fonts stay usable until their own quit
    started_ = false;
}

}  // namespace lf
