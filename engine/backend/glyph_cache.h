// The glyphs of every font a back-end opened, each rendered by SDL_ttf once, on first use, into
// a shared atlas of pages (see AtlasPacker); lines are measured from them (see WalkGlyphs), so a
// text measures exactly as it is drawn. Both back-ends keep one: the window's puts pixels in its
// pages, the headless one only sizes and places, so layouts match with or without a window.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backend/atlas_packer.h"
#include "engine/backend/backend.h"
#include "engine/backend/glyph.h"
#include "engine/backend/glyph_pages.h"
#include "engine/backend/ttf_fonts.h"

namespace lf {

class GlyphCache {
public:
    explicit GlyphCache(GlyphPages& pages) : pages_(pages) {}
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    FontId Load(const std::string& path, int pixelSize, std::string& error);
    TextMetrics Metrics(FontId font) const { return fonts_.Metrics(font); }
    // Null for an unknown font. The glyph stays where it is for the font's life.
    const Glyph* GlyphOf(FontId font, char32_t codepoint);
    // What the pen moves between the two, besides the first one's advance.
    int Kerning(FontId font, char32_t left, char32_t right);
    // The box of one line, as SDL_ttf would render it (zero for an unknown font).
    Vec2 Measure(FontId font, std::string_view utf8);

    // Glyphs put into the atlas so far (rendered, when the pages take pixels).
    int64_t GlyphsRasterised() const { return rasterised_; }
    int Pages() const { return static_cast<int>(pageTextures_.size()); }
    // Forgets every glyph and closes every font.
    void Close();

private:
    struct Slot {
        Glyph glyph;
        bool ready = false;
    };
    struct FontGlyphs {
        std::array<Slot, 256> latin;  // U+0000 .. U+00FF, looked up directly
        std::unordered_map<char32_t, Glyph> others;
        bool kerns = true;
    };

    FontGlyphs* Find(FontId font);
    void Make(FontId font, char32_t codepoint, Glyph& glyph);
    void Rasterise(FontId font, char32_t codepoint, const Glyph& glyph);
    // A small white block on a new page, from whose middle plain colour is drawn in the same
    // draw call as the page's glyphs.
    void ReserveWhite(int page);
    bool LibraryKerns(FontId font);

    GlyphPages& pages_;
    TtfFonts fonts_;
    std::vector<std::unique_ptr<FontGlyphs>> glyphs_;  // by font id - 1
    AtlasPacker packer_;
    std::vector<TextureId> pageTextures_;  // by page
    std::vector<uint32_t> pixels_;         // one glyph on its way to a page
    int64_t rasterised_ = 0;
    bool reportedFailure_ = false;
};

}  // namespace lf
