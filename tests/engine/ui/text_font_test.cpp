// Fonts and the back-end's text calls: the library opens each face and size once, finds the
// files in the folder named by LANEFALL_FONTS before the others, and reports a missing face
// once, naming every file it tried. Headless textures of rendered text have the measured size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backend/headless/headless_backend.h"
#include "engine/log/log.h"
#include "engine/ui/font_library.h"
#include "tests/support/headless_game.h"

namespace {

using lf::FontFace;
using lf::FontLibrary;

const std::filesystem::path kSystemFonts = "/usr/share/fonts/truetype/dejavu";

TEST(TextFont, OpensEachFaceAndSizeOnce) {
    lf::HeadlessBackend backend;
    FontLibrary fonts(backend, FontLibrary::DefaultFolders({}));
    const lf::FontId regular36 = fonts.Get(FontFace::Regular, 36);
    ASSERT_NE(regular36, 0u) << "expected DejaVu Sans to be found";
    EXPECT_EQ(fonts.Get(FontFace::Regular, 36), regular36) << "expected the font kept, not opened again";
    const lf::FontId regular72 = fonts.Get(FontFace::Regular, 72);
    const lf::FontId bold36 = fonts.Get(FontFace::Bold, 36);
    EXPECT_NE(regular72, regular36);
    EXPECT_NE(bold36, regular36);
    EXPECT_NE(bold36, 0u);

    const lf::TextMetrics small = backend.FontMetrics(regular36), large = backend.FontMetrics(regular72);
    EXPECT_GT(small.ascent, 0);
    EXPECT_LT(small.descent, 0);
    EXPECT_EQ(small.height, small.ascent - small.descent);
    EXPECT_GE(small.lineSkip, small.height - 1);
    EXPECT_NEAR(large.height, 2 * small.height, 2) << "expected twice the size twice as high";
    EXPECT_GT(backend.MeasureText(bold36, "Lanefall").x, backend.MeasureText(regular36, "Lanefall").x)
        << "expected bold wider";
}

TEST(TextFont, HeadlessRendersTexturesOfTheMeasuredSize) {
    lf::HeadlessBackend backend;
    FontLibrary fonts(backend, FontLibrary::DefaultFolders({}));
    const lf::FontId font = fonts.Get(FontFace::Regular, 36);
    ASSERT_NE(font, 0u);
    const lf::Vec2 size = backend.MeasureText(font, "12,345");
    EXPECT_GT(size.x, 0);
    EXPECT_EQ(size.y, backend.FontMetrics(font).height);
    EXPECT_GT(backend.MeasureText(font, "12,345 gold").x, size.x);

    const lf::TextureId texture = backend.RenderText(font, "12,345");
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(backend.GetTextureInfo(texture).width, static_cast<int>(size.x));
    EXPECT_EQ(backend.GetTextureInfo(texture).height, static_cast<int>(size.y));
    EXPECT_EQ(backend.TextRenders(), 1);
    EXPECT_EQ(backend.RenderText(font, ""), 0u) << "expected no texture for no text";
    EXPECT_EQ(backend.RenderText(0, "x"), 0u) << "expected no texture without a font";
    EXPECT_EQ(backend.TextRenders(), 1) << "expected only made textures counted";
    EXPECT_EQ(backend.MeasureText(0, "x"), (lf::Vec2{0, 0}));
}

TEST(TextFont, AMissingFaceIsReportedOnceNamingTheFilesTried) {
    lf::test::TempDir empty, alsoEmpty;
    lf::HeadlessBackend backend;
    FontLibrary fonts(backend, {empty.Path(), alsoEmpty.Path()});
    lf::LogCapture log;
    EXPECT_EQ(fonts.Get(FontFace::Bold, 36), 0u);
    EXPECT_EQ(fonts.Get(FontFace::Bold, 48), 0u);
    EXPECT_EQ(fonts.Get(FontFace::Bold, 36), 0u);
    ASSERT_EQ(log.Count(lf::LogLevel::Error), 1u) << "expected one error for the face, got:\n" << log.Dump();
    const std::string line = log.Lines()[0].text;
    EXPECT_NE(line.find("DejaVu Sans Bold"), std::string::npos) << line;
    EXPECT_NE(line.find((empty.Path() / "DejaVuSans-Bold.ttf").string()), std::string::npos) << line;
    EXPECT_NE(line.find((alsoEmpty.Path() / "DejaVuSans-Bold.ttf").string()), std::string::npos) << line;

    // A file that is there but is no font says why.
    std::ofstream(empty.Path() / "DejaVuSans.ttf") << "not a font";
    EXPECT_EQ(fonts.Get(FontFace::Regular, 36), 0u);
    EXPECT_TRUE(log.ContainsText((empty.Path() / "DejaVuSans.ttf").string() + " (cannot open")) << log.Dump();

    // Given a folder with the fonts, the library finds them.
    fonts.SetFolders({kSystemFonts});
    EXPECT_NE(fonts.Get(FontFace::Bold, 36), 0u);
}

TEST(TextFont, LooksInTheNamedFolderThenTheAssetsThenTheSystem) {
    lf::test::TempDir mine, assets;
    std::filesystem::create_directories(assets.Path() / "fonts");
    std::filesystem::copy_file(kSystemFonts / "DejaVuSans.ttf", assets.Path() / "fonts" / "DejaVuSans.ttf");
    setenv(FontLibrary::kFolderVariable, mine.Path().c_str(), 1);
    const auto folders = FontLibrary::DefaultFolders(assets.Path());
    unsetenv(FontLibrary::kFolderVariable);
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
    EXPECT_EQ(log.Count(lf::LogLevel::Error), 0u) << log.Dump();
}

}  // namespace
