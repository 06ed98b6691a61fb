// The atlas packer: every picture placed once, on its page, with its padding and its own pixels
// there; the padding repeats the picture's edge; the same pictures give the same atlas in any
// order; the smallest page that holds them; refusals that name the picture; and the command
// that writes the pages before the description, with the borders its list gives.
#include "tools/atlas_pack/atlas_packer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/headless_game.h"

namespace {

namespace fs = std::filesystem;

// A picture of its own colours (from `seed` and the position), with a transparent corner.
Picture Pattern(int w, int h, int seed) {
    // The colours follow from the seed and the position alone, so two calls with the same
    // arguments give equal pictures and a misplaced or swapped picture shows up as wrong pixels.
    Picture p(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* px = p.At(x, y);
            // The casts wrap modulo 256, which is wanted: at seed 7 and x = 0 red is 259, stored
            // as 3. Neighbouring seeds still differ by 37 in red.
            px[0] = static_cast<uint8_t>(seed * 37 + x * 5);
            px[1] = static_cast<uint8_t>(seed * 11 + y * 3);
            px[2] = static_cast<uint8_t>(x * y + seed);
            // Outside the corner alpha runs from 255 down to 192, so nothing else is fully
            // transparent. The divisions round down: a picture narrower or lower than 4 pixels,
            // such as the 1x1 one, has no transparent corner at all.
            px[3] = (x < w / 4 && y < h / 4) ? 0 : static_cast<uint8_t>(255 - (x + y) % 64);
        }
    }
    return p;
}

std::vector<AtlasInput> Inputs(const std::vector<std::pair<int, int>>& sizes) {
    std::vector<AtlasInput> inputs;
    for (size_t i = 0; i < sizes.size(); ++i) {
        // The index gives both the name and the seed, so names are unique and two pictures of one
        // size still differ in their pixels. No border is given here.
        inputs.push_back({"pic" + std::to_string(i), Pattern(sizes[i].first, sizes[i].second, static_cast<int>(i))});
    }
    return inputs;
}

std::string Text(const AtlasRegion& r) {
    return r.name + " on page " + std::to_string(r.page) + " at [" + std::to_string(r.x) + ", " + std::to_string(r.y) +
           ", " + std::to_string(r.w) + ", " + std::to_string(r.h) + "]";
}

struct PackCase {
    const char* name;
    std::vector<std::pair<int, int>> sizes;
    // Written in the cases as the largest page side first, then the padding: {256, 2} is pages of
    // at most 256x256 with 2 px around each picture.
    AtlasOptions options;
};

TEST(AtlasPacker, EveryPictureIsPlacedOnceWithItsPaddingAndItsOwnPixels) {
    std::vector<std::pair<int, int>> many;
    // The remainders spread the sizes without any random source, so each run packs the same set:
    // widths stay within 8 to 97 and heights within 6 to 75. Picture 0 is 8x6 and picture 1 is
    // 45x59.
    for (int i = 0; i < 40; ++i) many.emplace_back(8 + (i * 37) % 90, 6 + (i * 53) % 70);
    // The last two cases sit at extremes. With 5 px of padding the 1x1 picture takes 11x11, nearly
    // all of it padding; with none, four 32x32 pictures can fill a 64x64 page to its last pixel.
    const PackCase cases[] = {
        {"one picture", {{20, 10}}, {2048, 2}},
        {"mixed sizes", many, {2048, 2}},
        {"several pages", many, {256, 2}},
        {"wide padding", {{30, 30}, {1, 1}, {50, 4}, {4, 50}}, {128, 5}},
        {"no padding", {{32, 32}, {32, 32}, {32, 32}, {32, 32}}, {64, 0}},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<AtlasInput> inputs = Inputs(c.sizes);
        PackedAtlas atlas;
        std::string error;
        ASSERT_TRUE(AtlasPacker::Pack(inputs, c.options, atlas, error)) << error;
        ASSERT_EQ(atlas.regions.size(), inputs.size()) << "expected every picture placed once";
        const int pad = c.options.padding;

        for (size_t i = 0; i < atlas.regions.size(); ++i) {
            const AtlasRegion& r = atlas.regions[i];
            // Regions are matched to their pictures by name, so the test does not depend on the
            // order in which the packer lists them.
            auto input = std::find_if(inputs.begin(), inputs.end(), [&](const AtlasInput& in) { return in.name == r.name; });
            ASSERT_NE(input, inputs.end()) << "expected a region of a given picture, got " << Text(r);
            // This has to stop the test before the page is indexed below. The cast makes a
            // negative page number huge, so it fails here too.
            ASSERT_LT(static_cast<size_t>(r.page), atlas.pages.size()) << Text(r);
            const Picture& page = atlas.pages[static_cast<size_t>(r.page)];
            EXPECT_LE(page.Width(), c.options.maxPageSize);
            EXPECT_LE(page.Height(), c.options.maxPageSize);
            EXPECT_EQ(r.w, input->picture.Width()) << Text(r);
            EXPECT_EQ(r.h, input->picture.Height()) << Text(r);
            // A failure must end the test here, because the pixel loops below read the page over
            // this same padded rectangle. A 20x10 picture with 2 px of padding at [2, 2] covers x
            // 0 to 23 and y 0 to 13, so its page must be at least 24x14.
            ASSERT_TRUE(r.x >= pad && r.y >= pad && r.x + r.w + pad <= page.Width() && r.y + r.h + pad <= page.Height())
                << "expected " << Text(r) << " and its " << pad << " px of padding inside its " << page.Width() << "x"
                << page.Height() << " page";
            // Starting after i compares each pair of regions once and never a region with itself.
            for (size_t k = i + 1; k < atlas.regions.size(); ++k) {
                const AtlasRegion& o = atlas.regions[k];
                if (o.page != r.page) continue;
                // Each picture keeps its own padding, so neighbours are at least twice the padding
                // apart. With 2 px, a 32 wide picture at x = 2 ends its padded area at 36, and one
                // to its right may start at 38 at the earliest. Areas that just touch are allowed.
                const bool apart = r.x + r.w + pad <= o.x - pad || o.x + o.w + pad <= r.x - pad ||
                                   r.y + r.h + pad <= o.y - pad || o.y + o.h + pad <= r.y - pad;
                EXPECT_TRUE(apart) << "expected " << Text(r) << " and " << Text(o) << " apart by their padding";
            }
            // Its own pixels (colour wherever it shows), and its edge repeated into the padding.
            int wrong = 0, wrongPadding = 0;
            // The loops start in the padding, at negative offsets, and so take in its corners as
            // well. Mismatches are counted and reported once for the region, as a check on each
            // pixel could print thousands of lines.
            for (int y = -pad; y < r.h + pad; ++y) {
                for (int x = -pad; x < r.w + pad; ++x) {
                    const uint8_t* got = page.At(r.x + x, r.y + y);
                    const bool inside = x >= 0 && y >= 0 && x < r.w && y < r.h;
                    if (inside) {
                        const uint8_t* want = input->picture.At(x, y);
                        // Where the picture is fully transparent only alpha is compared, so the
                        // colour stored under it may differ. Everywhere else all four bytes must
                        // match.
                        const bool same = got[3] == want[3] && (want[3] == 0 || std::equal(want, want + 3, got));
                        wrong += same ? 0 : 1;
                    } else {
                        // Clamping finds the nearest pixel of the picture: for a 20x10 one, the
                        // padding pixel (-2, 11) must equal (0, 9). The edge is read from the page
                        // and not from the input, so a wrong edge pixel is not counted a second
                        // time as wrong padding.
                        const uint8_t* edge = page.At(r.x + std::clamp(x, 0, r.w - 1), r.y + std::clamp(y, 0, r.h - 1));
                        wrongPadding += std::equal(edge, edge + 4, got) ? 0 : 1;
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << "expected the pixels of " << r.name << " in " << Text(r) << ", got " << wrong
                                << " others";
            EXPECT_EQ(wrongPadding, 0) << "expected the padding of " << Text(r) << " to repeat its edge, got "
                                       << wrongPadding << " other pixels";
        }
    }
}

TEST(AtlasPacker, TheSamePicturesInAnyOrderGiveTheSameAtlas) {
    std::vector<std::pair<int, int>> sizes;
    // Widths and heights stay within 10 to 69, so even the largest with its padding is at most 73
    // and fits on a 256 page.
    for (int i = 0; i < 25; ++i) sizes.emplace_back(10 + (i * 29) % 60, 10 + (i * 17) % 60);
    sizes.emplace_back(30, 30);  // two of one size: the name decides
    sizes.emplace_back(30, 30);
    const AtlasOptions options{256, 2};
    std::vector<AtlasInput> inputs = Inputs(sizes);
    PackedAtlas first, again, reversed;
    std::string error;
    ASSERT_TRUE(AtlasPacker::Pack(inputs, options, first, error)) << error;
    ASSERT_TRUE(AtlasPacker::Pack(inputs, options, again, error)) << error;
    // Only the order changes: names and pixels stay with their pictures. The two 30x30 ones, pic25
    // and pic26, now come the other way round, and since their pixels differ, a packer that broke
    // the tie by input order would give another atlas.
    std::reverse(inputs.begin(), inputs.end());
    ASSERT_TRUE(AtlasPacker::Pack(inputs, options, reversed, error)) << error;
    for (const PackedAtlas* other : {&again, &reversed}) {
        EXPECT_EQ(other->Describe("t", 2).dump(), first.Describe("t", 2).dump()) << "expected the same regions";
        // The pages are compared inside EXPECT_TRUE so that a failure prints the message and not
        // the contents of the pages.
        EXPECT_TRUE(other->pages == first.pages) << "expected the same page pixels";
    }
}

TEST(AtlasPacker, UsesTheSmallestPageThatHoldsEverything) {
    // With 2 px on each side a 60 wide picture takes 64, and a 61 wide one takes 65, which moves
    // the width on to 128 while the height stays at 64. Four 64x64 cells would fill a 256x64 page
    // as well as a 128x128 one; the square is expected.
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> sizes;
        int width, height;
    } cases[] = {
        {"one that just fits the smallest page", {{60, 60}}, 64, 64},
        {"one a pixel too wide for it", {{61, 20}}, 128, 64},
        {"two side by side", {{60, 60}, {60, 60}}, 128, 64},
        {"four in a square", {{60, 60}, {60, 60}, {60, 60}, {60, 60}}, 128, 128},
    };
    for (const auto& c : cases) {
        PackedAtlas atlas;
        std::string error;
        ASSERT_TRUE(AtlasPacker::Pack(Inputs(c.sizes), {2048, 2}, atlas, error)) << c.name << ": " << error;
        ASSERT_EQ(atlas.pages.size(), 1u) << c.name;
        EXPECT_EQ(atlas.pages[0].Width(), c.width) << c.name;
        EXPECT_EQ(atlas.pages[0].Height(), c.height) << c.name;
    }
}

TEST(AtlasPacker, RefusesWhatItCannotPackNamingThePicture) {
    // In the first case 61 + 2 * 2 = 65 is one more than the page allows, and the picture before
    // it would fit, so the message has to name the right one. The first border fails because left
    // and right add up to 11 in a picture 10 wide.
    const struct {
        const char* name;
        std::vector<AtlasInput> inputs;
        const char* message;
    } cases[] = {
        {"too large for a page", {{"small", Pattern(4, 4, 1)}, {"backdrop", Pattern(61, 10, 2)}},
         "the picture 'backdrop' (61x10, 65x14 with its padding) does not fit on a page of at most 64x64"},
        {"a name twice", {{"coin", Pattern(4, 4, 1)}, {"coin", Pattern(5, 5, 2)}}, "the name 'coin' is given to two"},
        {"no name", {{"", Pattern(4, 4, 1)}}, "a picture has no name"},
        {"empty", {{"hole", Picture()}}, "the picture 'hole' is empty"},
        {"a border wider than its picture", {{"card", Pattern(10, 10, 1), {6, 0, 5, 0}}},
         "the border [6, 0, 5, 0] of the picture 'card' does not fit in its 10x10"},
        {"a negative border", {{"card", Pattern(10, 10, 1), {0, -1, 0, 0}}}, "the border [0, -1, 0, 0] of the picture 'card'"},
    };
    for (const auto& c : cases) {
        PackedAtlas atlas;
        // One page is put in beforehand so that the count at the end shows whether a refused call
        // cleared the output or added to it.
        atlas.pages.emplace_back(8, 8);
        std::string error;
        EXPECT_FALSE(AtlasPacker::Pack(c.inputs, {64, 2}, atlas, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": expected \"" << c.message << "\", got \""
                                                            << error << "\"";
        EXPECT_EQ(atlas.pages.size(), 1u) << c.name << ": expected the output untouched";
    }
}

TEST(AtlasPacker, TheCommandWritesThePagesAndThenTheDescription) {
    lf::test::TempDir dir;
    std::string error;
    fs::create_directories(dir.Path() / "in");
    ASSERT_TRUE(Pattern(40, 30, 1).Write((dir.Path() / "in/coin.png").string(), error)) << error;
    ASSERT_TRUE(Pattern(100, 20, 2).Write((dir.Path() / "in/bar.png").string(), error)) << error;
    // The list mixes a comment, an empty line, spaces around an entry and an entry with a border.
    // The names carry no folder: the pictures lie beside the list, and are looked for there.
    std::ofstream(dir.Path() / "in/ui.list") << "# pictures\ncoin.png\n\n  bar.png   border=8,2,9,3 \n";
    fs::create_directories(dir.Path() / "out");
    std::ofstream(dir.Path() / "out/ui_1.png") << "left by a run with two pages";

    std::ostringstream out, err;
    const std::string outDir = (dir.Path() / "out").string();
    // No padding is given, so the 2 expected in the description is the command's default. With it
    // the pictures take 44x34 and 104x24, which go on one page of at most 128x128.
    ASSERT_EQ(AtlasPacker::Run({"--name", "ui", "--out", outDir, "--max-size", "128", "--list",
                                (dir.Path() / "in/ui.list").string()},
                               out, err),
              0)
        << err.str();
    std::ifstream description(dir.Path() / "out/ui.atlas.json");
    const nlohmann::json json = nlohmann::json::parse(description);
    EXPECT_EQ(json["pages"][0]["file"], "ui_0.png");
    EXPECT_EQ(json["padding"], 2);
    // A rect holds x, y, width and height, so index 2 is the width of the 40x30 coin and index 3
    // below is the height of the 100x20 bar.
    EXPECT_EQ(json["regions"]["coin"]["rect"][2], 40);
    EXPECT_EQ(json["regions"]["bar"]["rect"][3], 20);
    EXPECT_EQ(json["regions"]["bar"]["border"], nlohmann::json({8, 2, 9, 3})) << "expected the listed border";
    EXPECT_FALSE(json["regions"]["coin"].contains("border")) << "expected no border where none was listed";
    Picture page;
    ASSERT_TRUE(Picture::Read((dir.Path() / "out/ui_0.png").string(), page, error)) << error;
    EXPECT_EQ(page.Width(), json["pages"][0]["size"][0].get<int>());
    EXPECT_FALSE(fs::exists(dir.Path() / "out/ui_1.png")) << "expected the stale second page removed";

    // A picture that cannot be read is named, and leaves the description as it was.
    std::ofstream(dir.Path() / "in/broken.png") << "not a picture";
    std::ostringstream out2, err2;
    EXPECT_EQ(AtlasPacker::Run({"--name", "ui", "--out", outDir, (dir.Path() / "in/broken.png").string()}, out2, err2),
              1);
    EXPECT_NE(err2.str().find("broken.png"), std::string::npos) << err2.str();
    EXPECT_TRUE(fs::exists(dir.Path() / "out/ui.atlas.json"));
    std::ostringstream out3, err3;
    // A bad command line ends with status 2, while a picture or list that cannot be used ends with
    // 1. The test never makes a.png, so the number is refused before the picture matters.
    EXPECT_EQ(AtlasPacker::Run({"--name", "ui", "--padding", "two", "a.png"}, out3, err3), 2) << "expected a bad number refused";

    // A listed border that cannot be read names the list's line.
    std::ofstream(dir.Path() / "in/bad.list") << "coin.png\nbar.png border=8,2,9\n";
    std::ostringstream out4, err4;
    EXPECT_EQ(AtlasPacker::Run({"--name", "ui", "--out", outDir, "--list", (dir.Path() / "in/bad.list").string()}, out4, err4),
              1);
    EXPECT_NE(err4.str().find("bad.list:2: expected border=LEFT,TOP,RIGHT,BOTTOM, got '8,2,9'"), std::string::npos)
        << err4.str();
}

}  // namespace
