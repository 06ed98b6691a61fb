// Fonts and the back-end's text calls: the library opens each face and size once, finds the
// files in the folder named by LANEFALL_FONTS before the others, and reports a missing face
// once, naming every file it tried. Headless glyphs have their boxes and places in the atlas.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backend/glyph.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/log/log.h"
#include "engine/ui/font_library.h"
#include "tests/support/headless_game.h"

namespace {

using lf::FontFace;
using lf::FontLibrary;

// DejaVuSans.ttf and DejaVuSans-Bold.ttf have to be installed here for the tests that name or copy
// them: no test skips itself when they are absent, and copying a missing file throws.
const std::filesystem::path kSystemFonts = "/usr/share/fonts/truetype/dejavu";

TEST(TextFont, OpensEachFaceAndSizeOnce) {
    lf::HeadlessBackend backend;
    FontLibrary fonts(backend, FontLibrary::DefaultFolders({}));
    const lf::FontId regular36 = fonts.Get(FontFace::Regular, 36);
    // Id 0 means no font. The test stops here on 0, since the comparison below would also hold
    // between two failed lookups.
    ASSERT_NE(regular36, 0u) << "expected DejaVu Sans to be found";
    EXPECT_EQ(fonts.Get(FontFace::Regular, 36), regular36) << "expected the font kept, not opened again";
    const lf::FontId regular72 = fonts.Get(FontFace::Regular, 72);
    const lf::FontId bold36 = fonts.Get(FontFace::Bold, 36);
    // Face and size both tell fonts apart: the same face at 72 and another face at 36 each need an
    // id of their own.
    EXPECT_NE(regular72, regular36);
    EXPECT_NE(bold36, regular36);
    EXPECT_NE(bold36, 0u);

    const lf::TextMetrics small = backend.FontMetrics(regular36), large = backend.FontMetrics(regular72);
    EXPECT_GT(small.ascent, 0);
    // Descent is negative because it lies below the baseline, so subtracting it adds to the
    // height: an ascent of 34 and a descent of -9 would make 43.
    EXPECT_LT(small.descent, 0);
    EXPECT_EQ(small.height, small.ascent - small.descent);
    EXPECT_GE(small.lineSkip, small.height - 1);
    // Metrics are rounded to whole pixels at each size, so twice the size may miss twice the
    // height by a pixel or two.
    EXPECT_NEAR(large.height, 2 * small.height, 2) << "expected twice the size twice as high";
    EXPECT_GT(backend.MeasureText(bold36, "Lanefall").x, backend.MeasureText(regular36, "Lanefall").x)
        << "expected bold wider";
}

TEST(TextFont, HeadlessPlacesEachGlyphOnceInASharedAtlasWithoutPixels) {
    lf::HeadlessBackend backend;
    FontLibrary fonts(backend, FontLibrary::DefaultFolders({}));
    const lf::FontId regular = fonts.Get(FontFace::Regular, 36), bold = fonts.Get(FontFace::Bold, 48);
    ASSERT_NE(regular, 0u);
    ASSERT_NE(bold, 0u);
    // Taken before the first glyph is asked for, so that the difference further down counts only
    // the glyphs this test asks for.
    const int64_t rasterisedBefore = backend.GlyphsRasterised();

    const lf::Glyph* a = backend.GlyphOf(regular, 'A');
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->texture, 0u) << "expected a glyph with ink to have a page";
    const lf::TextureInfo page = backend.GetTextureInfo(a->texture);
    EXPECT_EQ(page.width, 1024);
    EXPECT_EQ(page.height, 1024);
    EXPECT_GT(a->width, 0);
    EXPECT_GT(a->height, 0);
    EXPECT_GT(a->advance, 0);
    // A glyph's box lies wholly inside its page; its right and bottom edges may touch the page's
    // edges but not pass them.
    EXPECT_LE(a->srcX + a->width, page.width);
    EXPECT_LE(a->srcY + a->height, page.height);
    // The pointers themselves are compared, so a kept glyph must stay at its address. The lines
    // below still read through this one after another font's glyph has joined the page.
    EXPECT_EQ(backend.GlyphOf(regular, 'A'), a) << "expected the glyph kept, not made again";
    const lf::Glyph* boldA = backend.GlyphOf(bold, 'A');
    ASSERT_NE(boldA, nullptr);
    EXPECT_EQ(boldA->texture, a->texture) << "expected every font's glyphs in one page while it has room";
    EXPECT_GT(boldA->width, a->width);
    // Three calls have asked for an 'A', but the second regular one must be answered from the kept
    // glyph, which leaves one regular and one bold.
    EXPECT_EQ(backend.GlyphsRasterised() - rasterisedBefore, 2) << "expected two glyphs made, got "
                                                                << backend.GlyphsRasterised() - rasterisedBefore;

    // A space has no ink, so it has no page, yet its advance must still move the pen.
    const lf::Glyph* space = backend.GlyphOf(regular, ' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->texture, 0u) << "expected a space to take no room in the atlas";
    EXPECT_GT(space->advance, 0);
    EXPECT_EQ(backend.TexturesCreated(), 1) << "expected one page for all of it";
    EXPECT_EQ(backend.GlyphOf(0, 'A'), nullptr) << "expected no glyph without a font";

    const lf::Vec2 size = backend.MeasureText(regular, "12,345");
    EXPECT_GT(size.x, 0);
    // The height comes from the font and not from the characters, so even the empty text below is
    // one line high; only a missing font gives zero for both.
    EXPECT_EQ(size.y, backend.FontMetrics(regular).height);
    EXPECT_GT(backend.MeasureText(regular, "12,345 gold").x, size.x);
    EXPECT_EQ(backend.MeasureText(regular, ""), (lf::Vec2{0, static_cast<float>(backend.FontMetrics(regular).height)}));
    EXPECT_EQ(backend.MeasureText(0, "x"), (lf::Vec2{0, 0}));
}

TEST(TextFont, AMissingFaceIsReportedOnceNamingTheFilesTried) {
    lf::test::TempDir empty, alsoEmpty;
    lf::HeadlessBackend backend;
    FontLibrary fonts(backend, {empty.Path(), alsoEmpty.Path()});
    // In place before the first lookup, or the single report would be missed.
    lf::LogCapture log;
    EXPECT_EQ(fonts.Get(FontFace::Bold, 36), 0u);
    // Another size of the same missing face must stay silent: the report is kept per face, not per
    // face and size.
    EXPECT_EQ(fonts.Get(FontFace::Bold, 48), 0u);
    EXPECT_EQ(fonts.Get(FontFace::Bold, 36), 0u);
    ASSERT_EQ(log.Count(lf::LogLevel::Error), 1u) << "expected one error for the face, got:\n" << log.Dump();
    const std::string line = log.Lines()[0].text;
    EXPECT_NE(line.find("DejaVu Sans Bold"), std::string::npos) << line;
    EXPECT_NE(line.find((empty.Path() / "DejaVuSans-Bold.ttf").string()), std::string::npos) << line;
    EXPECT_NE(line.find((alsoEmpty.Path() / "DejaVuSans-Bold.ttf").string()), std::string::npos) << line;

    // A file that is there but is no font says why.
    std::ofstream(empty.Path() / "DejaVuSans.ttf") << "not a font";
    // The regular face has not been asked for yet, so it still has its own report to make. Its
    // file was written after the library was built, so folders must be searched at the lookup.
    EXPECT_EQ(fonts.Get(FontFace::Regular, 36), 0u);
    EXPECT_TRUE(log.ContainsText((empty.Path() / "DejaVuSans.ttf").string() + " (cannot open")) << log.Dump();

    // Given a folder with the fonts, the library finds them.
    fonts.SetFolders({kSystemFonts});
    // Bold at 36 has already failed twice, so a remembered failure must not outlive a change of
    // folders.
    EXPECT_NE(fonts.Get(FontFace::Bold, 36), 0u);
}

TEST(TextFont, LooksInTheNamedFolderThenTheAssetsThenTheSystem) {
    // The folder called mine stays empty, which makes the library pass over a folder that comes
    // first but lacks the face.
    lf::test::TempDir mine, assets;
    std::filesystem::create_directories(assets.Path() / "fonts");
    std::filesystem::copy_file(kSystemFonts / "DejaVuSans.ttf", assets.Path() / "fonts" / "DejaVuSans.ttf");
    setenv(FontLibrary::kFolderVariable, mine.Path().c_str(), 1);
    const auto folders = FontLibrary::DefaultFolders(assets.Path());
    // The variable belongs to the whole process, so it is set around one call only; the later call
    // to DefaultFolders relies on it being gone.
    unsetenv(FontLibrary::kFolderVariable);
    // Guards the indexing below and leaves the number of system folders open.
    ASSERT_GE(folders.size(), 3u);
    EXPECT_EQ(folders[0], mine.Path());
    EXPECT_EQ(folders[1], assets.Path() / "fonts");
    EXPECT_EQ(FontLibrary::DefaultFolders(assets.Path())[0], assets.Path() / "fonts")
        << "expected no folder of our own without the variable";

    // The assets' copy of the regular face is taken before the system's; the bold face, not
    // in the assets, comes from the system.
    lf::HeadlessBackend backend;
    FontLibrary fonts(backend, folders);
    lf::LogCapture log;
    EXPECT_NE(fonts.Get(FontFace::Regular, 20), 0u);
    EXPECT_NE(fonts.Get(FontFace::Bold, 20), 0u);
    EXPECT_EQ(fonts.FilePath(FontFace::Regular), (assets.Path() / "fonts" / "DejaVuSans.ttf").string());
    EXPECT_EQ(fonts.FilePath(FontFace::Bold), (kSystemFonts / "DejaVuSans-Bold.ttf").string());
    // Not finding a face in an earlier folder is no error as long as a later one has it.
    EXPECT_EQ(log.Count(lf::LogLevel::Error), 0u) << log.Dump();
}

}  // namespace
