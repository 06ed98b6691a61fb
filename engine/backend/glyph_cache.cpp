#include "engine/backend/glyph_cache.h"

#include <SDL.h>

#include <algorithm>

#include "engine/backend/glyph_run.h"
#include "engine/backend/utf8.h"
#include "engine/log/log.h"

namespace lf {
namespace {

// Glyph boxes straight from the font, without kerning, for laying a line out before any of its
// glyphs is in the atlas.
struct UnkernedBoxes {
    TtfFonts& fonts;
    Glyph glyph;
    const Glyph* GlyphOf(FontId font, char32_t codepoint) { return fonts.Box(font, codepoint, glyph) ? &glyph : nullptr; }
    int Kerning(FontId, char32_t, char32_t) { return 0; }
};

}  // namespace

FontId GlyphCache::Load(const std::string& path, int pixelSize, std::string& error) {
    const FontId font = fonts_.Load(path, pixelSize, error);
    if (font == 0) return 0;
    glyphs_.resize(font);
    glyphs_[font - 1] = std::make_unique<FontGlyphs>();
    glyphs_[font - 1]->kerns = LibraryKerns(font);
    return font;
}

// SDL_ttf moves the pen by FreeType's kerning of each pair when it lays a line out itself; built
// with HarfBuzz, it shapes the line instead, which for some fonts (DejaVu, without a script
// named) kerns nothing at all. Which of the two this font gets is seen once, on a pair that
// FreeType kerns, so that lines are laid out as SDL_ttf would lay them out.
bool GlyphCache::LibraryKerns(FontId font) {
    if (fonts_.PairKerning(font, 'A', 'V') == 0) return true;  // nothing to tell by; FreeType's pairs it is
    UnkernedBoxes boxes{fonts_, {}};
    const GlyphRunBox unkerned = WalkGlyphs(boxes, font, fonts_.Metrics(font), "AV", [](const Glyph&, int) {});
    return fonts_.LineWidth(font, "AV") != unkerned.Width();
}

GlyphCache::FontGlyphs* GlyphCache::Find(FontId font) {
    if (font == 0 || font > glyphs_.size()) return nullptr;
    return glyphs_[font - 1].get();
}

const Glyph* GlyphCache::GlyphOf(FontId font, char32_t codepoint) {
    FontGlyphs* glyphs = Find(font);
    if (glyphs == nullptr) return nullptr;
    if (codepoint < glyphs->latin.size()) {
        Slot& slot = glyphs->latin[codepoint];
        if (!slot.ready) {
            Make(font, codepoint, slot.glyph);
            slot.ready = true;
        }
        return &slot.glyph;
    }
    auto found = glyphs->others.find(codepoint);
    if (found != glyphs->others.end()) return &found->second;
    Glyph glyph;
    Make(font, codepoint, glyph);
    return &glyphs->others.emplace(codepoint, glyph).first->second;
}

void GlyphCache::Make(FontId font, char32_t codepoint, Glyph& glyph) {
    glyph = {};
    if (utf8::TakesNoRoom(codepoint)) return;  // laid out as nothing, never drawn
    fonts_.Box(font, codepoint, glyph);
    if (glyph.width <= 0 || glyph.height <= 0) return;  // nothing to see: no place in a page
    const AtlasPacker::Spot spot = packer_.Place(glyph.width, glyph.height);
    if (spot.newPage) {
        const TextureId page = pages_.CreatePage(packer_.PageWidth(spot.page), packer_.PageHeight(spot.page));
        if (page == 0 && !reportedFailure_) {
            Log::Error("cannot make a page of the glyph atlas: the glyphs placed in it are not drawn");
            reportedFailure_ = true;
        }
        pageTextures_.push_back(page);
        ReserveWhite(spot.page);
    }
    glyph.texture = pageTextures_[spot.page];
    glyph.srcX = spot.x;
    glyph.srcY = spot.y;
    ++rasterised_;
    if (glyph.texture != 0 && pages_.TakesPixels()) Rasterise(font, codepoint, glyph);
}

void GlyphCache::Rasterise(FontId font, char32_t codepoint, const Glyph& glyph) {
    std::string error;
    SDL_Surface* surface = fonts_.Render(font, codepoint, error);
    if (surface == nullptr) {
        if (!reportedFailure_) Log::Error(error + " (characters that cannot be rendered are left out)");
        reportedFailure_ = true;
        return;
    }
    // The box in the surface: its x = 0 is min(0, left) from the pen, its y = 0 max(ascent, top)
    // above the baseline.
    const int ascent = fonts_.Metrics(font).ascent;
    const int fromX = glyph.left - std::min(0, glyph.left);
    const int fromY = std::max(ascent, glyph.top) - glyph.top;
    // White where there is no coverage too, so that filtering at the edges does not darken them.
    pixels_.assign(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height), 0x00FFFFFFu);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int y = 0; y < glyph.height; ++y) {
        const int sy = fromY + y;
        if (sy < 0 || sy >= surface->h) continue;
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            static_cast<ptrdiff_t>(sy) * surface->pitch);
        uint32_t* out = pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(glyph.width);
        for (int x = 0; x < glyph.width; ++x) {
            const int sx = fromX + x;
            if (sx >= 0 && sx < surface->w) out[x] = (row[sx] & 0xFF000000u) | 0x00FFFFFFu;
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    pages_.Upload(glyph.texture, glyph.srcX, glyph.srcY, glyph.width, glyph.height, pixels_.data(), glyph.width * 4);
}

void GlyphCache::ReserveWhite(int page) {
    constexpr int kBlock = 4;
    const TextureId texture = pageTextures_[static_cast<size_t>(page)];
    AtlasPacker::Spot spot;
    if (texture == 0 || !packer_.PlaceOnPage(page, kBlock, kBlock, spot)) return;
    if (pages_.TakesPixels()) {
        uint32_t white[kBlock * kBlock];
        for (uint32_t& texel : white) texel = 0xFFFFFFFFu;
        pages_.Upload(texture, spot.x, spot.y, kBlock, kBlock, white, kBlock * 4);
    }
    pages_.SetWhiteTexel(texture, spot.x + kBlock / 2, spot.y + kBlock / 2, packer_.PageWidth(page),
                         packer_.PageHeight(page));
}

int GlyphCache::Kerning(FontId font, char32_t left, char32_t right) {
    const FontGlyphs* glyphs = Find(font);
    if (glyphs == nullptr || !glyphs->kerns) return 0;
    return fonts_.PairKerning(font, left, right);
}

Vec2 GlyphCache::Measure(FontId font, std::string_view utf8) {
    const TextMetrics metrics = fonts_.Metrics(font);
    if (Find(font) == nullptr || metrics.height == 0) return {};
    const GlyphRunBox box = WalkGlyphs(*this, font, metrics, utf8, [](const Glyph&, int) {});
    return {static_cast<float>(box.Width()), static_cast<float>(box.Height())};
}

void GlyphCache::Close() {
    glyphs_.clear();
    fonts_.Close();
    packer_ = AtlasPacker();
    pageTextures_.clear();
}

}  // namespace lf
