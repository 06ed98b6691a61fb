// The glyph atlas against SDL_ttf's own way with a whole line: a line measures exactly as
// SDL_ttf measures it, and the glyphs copied out of the atlas at their pen positions make
// exactly the picture SDL_ttf renders of the line (so texts look as they did when each was
// rendered whole); the headless back-end gives every glyph the same box and place without
// pixels; each glyph is rendered once, and a full page gets another.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/glyph.h"
#include "engine/backend/glyph_cache.h"
#include "engine/backend/glyph_pages.h"
#include "engine/backend/glyph_run.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/ui/font_library.h"

namespace {

using lf::FontFace;
using lf::FontLibrary;
using lf::Glyph;

// Pages kept in memory, pixels and all.
class PixelPages : public lf::GlyphPages {
public:
    // Texels lie row by row with no gap, so texel (x, y) is argb[y * width + x]; on a page 512
    // wide, (3, 2) is at index 1027.
    struct Page {
        int width = 0, height = 0;
        std::vector<uint32_t> argb;
    };
    // Ids are the page's index plus one, which keeps 0 free to mean no texture, as glyphs without
    // ink have it. A new page is white with alpha 0, so a texel that nothing was uploaded to reads
    // as transparent.
    lf::TextureId CreatePage(int width, int height) override {
        pages.push_back({width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, 0x00FFFFFF)});
        return static_cast<lf::TextureId>(pages.size());
    }
    bool TakesPixels() const override { return true; }
    // The pitch is in bytes and the pointer steps in pixels, hence the division by four: a pitch
    // of 64 moves 16 pixels a row even when the box is narrower. The box must lie wholly inside
    // the page, as rows are copied without a bounds check.
    void Upload(lf::TextureId page, int x, int y, int width, int height, const uint32_t* argb, int pitch) override {
        Page& p = pages[page - 1];
        for (int row = 0; row < height; ++row) {
            const uint32_t* from = argb + static_cast<size_t>(row) * (pitch / 4);
            std::copy(from, from + width, p.argb.begin() + static_cast<size_t>(y + row) * p.width + x);
        }
        ++uploads;
    }
    // Only the place is kept, for the last test to look up the texels round it.
    void SetWhiteTexel(lf::TextureId page, int x, int y, int, int) override { white.push_back({page, x, y}); }
    // Alpha is the top byte of a pixel: 0x80FFFFFF gives 128.
    int Alpha(lf::TextureId page, int x, int y) const {
        const Page& p = pages[page - 1];
        return static_cast<int>(p.argb[static_cast<size_t>(y) * p.width + x] >> 24);
    }
    struct Texel {
        lf::TextureId page;
        int x, y;
    };
    std::vector<Page> pages;
    std::vector<Texel> white;
    int uploads = 0;
};

// FilePath takes the face alone, so 12 is just some size to load it at. The path comes back as a
// string of its own and outlives the library and back-end made here.
std::string FontFile(FontFace face) {
    lf::HeadlessBackend backend;
    FontLibrary library(backend, FontLibrary::DefaultFolders({}));
    library.Get(face, 12);
    return library.FilePath(face);
}

// SDL_ttf itself, at one face and size, to hold our lines against.
class LibraryFont {
public:
    // SDL_ttf counts its starts and stops, so the pair made by this constructor and the destructor
    // leaves it running for a cache or back-end that is using it too.
    LibraryFont(const std::string& path, int size) {
        TTF_Init();
        font_ = TTF_OpenFont(path.c_str(), size);
    }
    ~LibraryFont() {
        // The font closes before TTF_Quit, since the last quit takes down the FreeType library the
        // font lives in. A font that did not open is null and has nothing to close.
        if (font_ != nullptr) TTF_CloseFont(font_);
        TTF_Quit();
    }
    TTF_Font* Get() const { return font_; }

private:
    TTF_Font* font_ = nullptr;
};

// UTF-8 bytes are written as hex escapes. One literal is split before "ber" because b and e are
// hex digits and would be read as part of the escape \x95.
const char* const kLines[] = {
    "AVATAR Ty., jf WAVE",  // pairs a kerning table tightens, glyphs reaching past their pen
    "Wave To you",
    "Score 12,345",
    "  lead and trail  ",
    "T",
    "j",
    "Caf\xC3\xA9 \xC2\xB7 na\xC3\xAFve \xC3\x85ngstr\xC3\xB6m",
    "\xC7\x95" "ber",       // a capital with marks above the font's ascent
    "co\xC2\xADop",          // a soft hyphen, laid out as nothing
    "(ok) [90%] {x} @#$&*!?",
};

TEST(GlyphCache, LinesMeasureExactlyAsSdlTtfMeasuresThem) {
    lf::HeadlessBackend backend;
    FontLibrary fonts(backend, FontLibrary::DefaultFolders({}));
    for (FontFace face : {FontFace::Regular, FontFace::Bold}) {
        for (int size : {24, 36, 48, 64, 96}) {
            const lf::FontId font = fonts.Get(face, size);
            ASSERT_NE(font, 0u);
            // Opened from the very file the library chose, so that both sides measure the same
            // font.
            LibraryFont library(fonts.FilePath(face), size);
            ASSERT_NE(library.Get(), nullptr);
            for (const char* line : kLines) {
                int w = 0, h = 0;
                ASSERT_EQ(TTF_SizeUTF8(library.Get(), line, &w, &h), 0);
                // Compared without a tolerance: even a fraction of a pixel off fails.
                const lf::Vec2 ours = backend.MeasureText(font, line);
                EXPECT_EQ(ours.x, w) << FontLibrary::FaceName(face) << " " << size << " px, \"" << line
                                     << "\": expected SDL_ttf's width " << w << ", got " << ours.x;
                EXPECT_EQ(ours.y, h) << FontLibrary::FaceName(face) << " " << size << " px, \"" << line
                                     << "\": expected SDL_ttf's height " << h << ", got " << ours.y;
            }
        }
    }
}

// The line put together from the atlas, one alpha byte a pixel, in the line's box.
std::vector<int> FromTheAtlas(lf::GlyphCache& cache, const PixelPages& pages, lf::FontId font, const char* line,
                              lf::GlyphRunBox& box) {
    const lf::TextMetrics m = cache.Metrics(font);
    std::vector<std::pair<const Glyph*, int>> placed;
    // The box is known only when the walk is over, so glyphs and pens are gathered first and drawn
    // afterwards. The gathered pointers must stay good while the walk brings further glyphs into
    // the cache.
    box = lf::WalkGlyphs(cache, font, m, line, [&](const Glyph& g, int pen) { placed.push_back({&g, pen}); });
    std::vector<int> alpha(static_cast<size_t>(box.Width()) * box.Height(), 0);
    for (const auto& [g, pen] : placed) {
        // A blank only moves the pen. It has no page, and looking up page 0 would index before the
        // first one.
        if (g->texture == 0) continue;
        for (int y = 0; y < g->height; ++y) {
            for (int x = 0; x < g->width; ++x) {
                // Pen and bearing place the glyph on the line, and subtracting the box's corner
                // moves it into the picture. With ascent 20, top 23 and box.top -3, a mark above
                // the ascent starts at row 20 - 23 + 3 = 0; without box.top it would start at row
                // -3, outside the buffer.
                const int px = pen + g->left - box.left + x, py = m.ascent - g->top - box.top + y;
                int& out = alpha[static_cast<size_t>(py) * box.Width() + px];
                // Kerned neighbours can share pixels, so alphas add up and stop at 255: 200 and
                // 100 give 255.
                out = std::min(255, out + pages.Alpha(g->texture, g->srcX + x, g->srcY + y));
            }
        }
    }
    return alpha;
}

TEST(GlyphCache, GlyphsFromTheAtlasMakeThePictureSdlTtfRendersOfTheLine) {
    // Declared before the cache, which draws on it, so that it is destroyed after it.
    PixelPages pages;
    lf::GlyphCache cache(pages);
    lf::HeadlessBackend headless;
    for (FontFace face : {FontFace::Regular, FontFace::Bold}) {
        for (int size : {24, 48, 96}) {
            std::string error;
            const std::string path = FontFile(face);
            const lf::FontId font = cache.Load(path, size, error);
            // Given the same files and sizes in the same order as the cache, because the glyphs'
            // places in the atlas are compared further down and depend on what was packed before.
            const lf::FontId headlessFont = headless.LoadFont(path, size, error);
            ASSERT_NE(font, 0u) << error;
            LibraryFont library(path, size);
            for (const char* line : kLines) {
                const std::string what = std::string(FontLibrary::FaceName(face)) + " " + std::to_string(size) +
                                         " px, \"" + line + "\"";
                lf::GlyphRunBox box;
                const std::vector<int> ours = FromTheAtlas(cache, pages, font, line, box);
                SDL_Surface* whole = TTF_RenderUTF8_Blended(library.Get(), line, SDL_Color{255, 255, 255, 255});
                ASSERT_NE(whole, nullptr) << what;
                // The comparison takes alpha from the top eight bits of each pixel, which holds
                // for this format only.
                ASSERT_EQ(whole->format->format, SDL_PIXELFORMAT_ARGB8888) << what;
                EXPECT_EQ(box.Width(), whole->w) << what;
                EXPECT_EQ(box.Height(), whole->h) << what;
                int differ = 0;
                std::string first;
                // A wrong size is reported above without ending the test, so the loops keep to the
                // part both pictures have and never read outside either.
                for (int y = 0; y < std::min(box.Height(), whole->h); ++y) {
                    // Surface rows are pitch bytes apart, which may be more than four times the
                    // width, so the step is made in bytes before the cast to pixels.
                    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(whole->pixels) +
                                                                        y * whole->pitch);
                    for (int x = 0; x < std::min(box.Width(), whole->w); ++x) {
                        const int expected = static_cast<int>(row[x] >> 24), got = ours[static_cast<size_t>(y) * box.Width() + x];
                        if (expected == got) continue;
                        // Only the first difference is spelled out; the rest are counted.
                        if (differ++ == 0) {
                            first = "at (" + std::to_string(x) + ", " + std::to_string(y) + ") expected alpha " +
                                    std::to_string(expected) + ", got " + std::to_string(got);
                        }
                    }
                }
                SDL_FreeSurface(whole);
                EXPECT_EQ(differ, 0) << what << ": " << differ << " pixels differ, the first " << first;

                // The headless back-end has each of these glyphs in the same box and place.
                for (size_t i = 0; line[i] != '\0';) {
                    // Next moves i past the character it decodes, which is why the loop has no
                    // step of its own: the two bytes C3 A9 give U+00E9 and move i by 2.
                    const char32_t c = lf::utf8::Next(line, i);
                    const Glyph* a = cache.GlyphOf(font, c);
                    const Glyph* b = headless.GlyphOf(headlessFont, c);
                    ASSERT_NE(b, nullptr);
                    // Page ids are compared too, so both sides must number their pages alike and
                    // open a new one at the same glyph.
                    EXPECT_TRUE(a->texture == b->texture && a->srcX == b->srcX && a->srcY == b->srcY &&
                                a->width == b->width && a->height == b->height && a->left == b->left &&
                                a->top == b->top && a->advance == b->advance)
                        << what << ", U+" << std::hex << static_cast<uint32_t>(c)
                        << ": expected the same glyph headless as with pixels";
                }
            }
        }
    }
}

TEST(GlyphCache, RendersEachGlyphOnceAndAddsAPageWhenOneIsFull) {
    PixelPages pages;
    lf::GlyphCache cache(pages);
    std::string error;
    const lf::FontId font = cache.Load(FontFile(FontFace::Bold), 120, error);
    ASSERT_NE(font, 0u) << error;
    std::vector<const Glyph*> inked;
    // The first round fills the cache; the second asks for the same characters again and must
    // leave both counts as they were.
    for (int round = 0; round < 2; ++round) {
        for (char32_t c = 0x21; c < 0x180; ++c) {
            const Glyph* g = cache.GlyphOf(font, c);
            ASSERT_NE(g, nullptr);
            // Gathered in the first round only, so the list holds one entry per inked character
            // and serves as the expected count in both rounds. Its pointers are used until the end
            // of the test, across the adding of pages.
            if (round == 0 && g->texture != 0) inked.push_back(g);
        }
        EXPECT_EQ(cache.GlyphsRasterised(), static_cast<int64_t>(inked.size()))
            << "round " << round << ": expected each glyph with ink rendered once";
        EXPECT_EQ(pages.uploads, static_cast<int>(inked.size() + pages.white.size()))
            << "round " << round << ": expected a glyph's pixels and each page's white block sent once";
    }
    ASSERT_GE(cache.Pages(), 2) << "expected more than one page for " << inked.size() << " glyphs at 120 px";
    EXPECT_EQ(static_cast<int>(pages.pages.size()), cache.Pages());

    // Inside its page, and apart from every other glyph of the page by the padding.
    const int pad = lf::AtlasPacker::kPadding;
    for (size_t i = 0; i < inked.size(); ++i) {
        const Glyph& a = *inked[i];
        const PixelPages::Page& page = pages.pages[a.texture - 1];
        ASSERT_TRUE(a.srcX >= pad && a.srcY >= pad && a.srcX + a.width + pad <= page.width &&
                    a.srcY + a.height + pad <= page.height)
            << "glyph " << i << " at (" << a.srcX << ", " << a.srcY << ") size " << a.width << "x" << a.height
            << ": expected inside its " << page.width << "x" << page.height << " page";
        // Starting after i compares each pair once.
        for (size_t j = i + 1; j < inked.size(); ++j) {
            const Glyph& b = *inked[j];
            if (b.texture != a.texture) continue;
            // Each glyph brings its own padding, so two of them lie twice that apart, and a gap
            // along one axis is enough. With a padding of 1, a glyph 30 wide at x 1 needs its
            // right-hand neighbour at 33 or beyond.
            const bool apart = a.srcX + a.width + 2 * pad <= b.srcX || b.srcX + b.width + 2 * pad <= a.srcX ||
                               a.srcY + a.height + 2 * pad <= b.srcY || b.srcY + b.height + 2 * pad <= a.srcY;
            ASSERT_TRUE(apart) << "glyphs " << i << " and " << j << ": expected apart, at (" << a.srcX << ", "
                               << a.srcY << ") and (" << b.srcX << ", " << b.srcY << ")";
        }
    }
    // Every page has a white texel, opaque, with white all round it, in no glyph's box.
    ASSERT_EQ(pages.white.size(), pages.pages.size()) << "expected one white texel a page";
    for (const PixelPages::Texel& w : pages.white) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const PixelPages::Page& page = pages.pages[w.page - 1];
                // An untouched texel is 0x00FFFFFF here, so it is the alpha that tells the
                // uploaded block from the empty page.
                EXPECT_EQ(page.argb[static_cast<size_t>(w.y + dy) * page.width + w.x + dx], 0xFFFFFFFFu)
                    << "page " << w.page << ": expected opaque white at (" << w.x + dx << ", " << w.y + dy << ")";
            }
        }
        for (const Glyph* g : inked) {
            // The glyph's box is taken one texel wider on every side: at srcX 10 and width 5 it
            // covers 10 to 14, and the white texel may not be at 9 to 15.
            const bool inside = g->texture == w.page && w.x >= g->srcX - 1 && w.x <= g->srcX + g->width &&
                                w.y >= g->srcY - 1 && w.y <= g->srcY + g->height;
            EXPECT_FALSE(inside) << "page " << w.page << ": expected the white texel apart from every glyph";
        }
    }
}

TEST(AtlasPacker, ABoxLargerThanAPageGetsAPageOfItsOwn) {
    lf::AtlasPacker packer;
    const auto small = packer.Place(10, 10);
    EXPECT_TRUE(small.newPage);
    // Too wide for a page of the usual size, so it cannot join the small box on page 0. The new
    // page grows in width only and keeps the usual height.
    const auto large = packer.Place(1500, 40);
    EXPECT_TRUE(large.newPage);
    EXPECT_EQ(large.page, 1);
    EXPECT_GE(packer.PageWidth(1), 1500 + 2 * lf::AtlasPacker::kPadding);
    EXPECT_EQ(packer.PageHeight(1), lf::AtlasPacker::kPageSize);
    // Page 0 must still be tried after page 1 was opened: one large box does not close the pages
    // before it.
    const auto next = packer.Place(10, 10);
    EXPECT_FALSE(next.newPage) << "expected the first page to take more while it has room";
    EXPECT_EQ(next.page, 0);
}

}  // namespace
