// Sprites that name a region of a packed atlas: the region's page, rectangle and border become
// the sprite's texture, rect and border, in a sprite file, written in place in a scene and in a
// sprite atlas; the regions of one page draw from one texture; an unknown region, a border that
// does not fit, a broken atlas description and a generated path without a generated folder are
// refused saying what and where.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_atlas.h"
#include "engine/ui/sprite_atlas.h"
#include "tests/support/headless_game.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

// Follows atlas regions from JSON text to loaded sprites, and checks the message of each refusal.
// The fixture writes an atlas description and its page picture to a temporary generated folder,
// then starts a headless game on it; tests load through the game's assets, through a scene file,
// or by handing parsed JSON straight to LoadAsset with an AssetLoad that carries the assets and a
// path. The last two tests need no game and build their own Assets. Files must be complete before
// anything loads them, which this helper ensures: its stream is a temporary, closed when the
// statement ends.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The tests repeat these numbers, so change both together. The rects stay inside the 64 x 32 page:
// card ends at x = 48 + 14 = 62 and y = 2 + 28 = 30. Card is the one region with a border, and it
// fits: 6 + 6 of 14 texels across, 8 + 8 of 28 down.
constexpr const char* kIcons = R"({"pages": [{"file": "icons_0.png", "size": [64, 32]}], "padding": 2,
    "regions": {"coin": {"page": 0, "rect": [2, 2, 20, 20]}, "heart": {"page": 0, "rect": [26, 2, 20, 28]},
                "card": {"page": 0, "rect": [48, 2, 14, 28], "border": [6, 8, 6, 8]}}})";

class SpriteRegionTest : public ::testing::Test {
protected:
    // Both generated files are written before the game is created. A failed ASSERT here ends
    // SetUp, and gtest then skips the test body, so no test runs with a null `game`.
    void SetUp() override {
        Write(generated.Path() / "icons.atlas.json", kIcons);
        // The picture has the same 64 x 32 size as the description gives; the texture size checked
        // after drawing comes from this page.
        SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(page, nullptr) << SDL_GetError();
        ASSERT_EQ(IMG_SavePNG(page, (generated.Path() / "icons_0.png").string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(page);
        game = std::make_unique<test::HeadlessGame>(
            test::HeadlessOptions{.assetsDir = assets.Path(), .generatedDir = generated.Path()});
        // The list has one entry, so index 0 in LoadScene means this file. It does not exist yet:
        // LoadScene writes it just before loading.
        game->Eng().Scenes().SetBuildList({"scenes/test.json"});
    }

    // Loads a scene of the given objects; false when it fails, with the log in `errors`.
    bool LoadScene(const std::string& objects, std::string* errors = nullptr) {
        // Each call overwrites the same file, so a test can load one scene after another without
        // touching the build list.
        Write(assets.Path() / "scenes/test.json", "{\"objects\": " + objects + "}");
        // Must be alive before the load starts, since the reasons for a failed scene are read from
        // the log and not from the return value.
        LogCapture log;
        const bool ok = game->Eng().Scenes().LoadScene(0);
        if (errors) {
            // Appends every captured line, whatever its level, and does not clear the string
            // first; callers pass one that is still empty.
            for (const auto& line : log.Lines()) *errors += line.text + "\n";
        }
        return ok;
    }

    // Members are destroyed in reverse order, so the game goes first and both folders outlive it.
    test::TempDir assets;
    test::TempDir generated;
    std::unique_ptr<test::HeadlessGame> game;
};

TEST_F(SpriteRegionTest, ARegionGivesItsPageAndRectAndAPageDrawsFromOneTexture) {
    // The sprite file sits in the assets folder while its atlas path starts with generated/, so
    // this load crosses from one folder to the other.
    Write(assets.Path() / "sprites/heart.json",
          R"({"atlas": "generated/icons.atlas.json", "region": "heart", "pixelsPerUnit": 50})");
    std::string error;
    const Sprite* heart = game->Eng().GetAssets().Load<Sprite>("sprites/heart.json", error);
    ASSERT_NE(heart, nullptr) << error;
    // The atlas names its page as plain icons_0.png; the sprite's texture gets the atlas's own
    // folder in front, which makes it a path that Assets can resolve.
    EXPECT_EQ(heart->texture, "generated/icons_0.png") << "expected the region's page, beside its atlas";
    EXPECT_EQ(heart->rect, (std::vector<float>{26, 2, 20, 28}));
    EXPECT_EQ(heart->pixelsPerUnit, 50) << "expected the sprite's own settings kept";

    // Two regions of one page, written in place in a scene.
    ASSERT_TRUE(LoadScene(R"([
        {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"name": "Coin", "components": [{"type": "SpriteRenderer",
            "sprite": {"atlas": "generated/icons.atlas.json", "region": "coin"}}]},
        {"name": "Heart", "components": [{"type": "SpriteRenderer", "sprite": "sprites/heart.json"}]},
        {"name": "Coin2", "components": [{"type": "SpriteRenderer",
            "sprite": {"atlas": "generated/icons.atlas.json", "region": "coin"}}]}])",
                          &error))
        << error;
    // Returns the pointer the component holds, so the comparisons below test for the same sprite
    // object and not for equal contents.
    auto spriteOf = [&](const char* path) { return game->GetWorld().Find(path)->GetComponent<SpriteRenderer>()->sprite; };
    const Sprite* coin = spriteOf("/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->rect, (std::vector<float>{2, 2, 20, 20}));
    // Coin and Coin2 hold the same JSON value, and it must lead to one shared sprite instead of a
    // copy for each object.
    EXPECT_EQ(spriteOf("/Coin2"), coin) << "expected one sprite for one value written twice";
    // `heart` was loaded before the scene, so the scene must reuse that loaded asset, and the
    // earlier pointer must stay valid.
    EXPECT_EQ(spriteOf("/Heart"), heart) << "expected the sprite file's sprite";

    game->RunFrames(1);
    const std::vector<TextureId>& drawn = game->Backend().TexturesLastFrame();
    // Fatal on purpose: drawn[0] is read next and would be out of range on an empty list.
    ASSERT_EQ(drawn.size(), 1u) << "expected the three sprites drawn from one texture, got " << drawn.size();
    const TextureInfo page = game->Backend().GetTextureInfo(drawn[0]);
    EXPECT_EQ(page.width, 64) << "expected the 64 x 32 page";
    EXPECT_EQ(page.height, 32);
    // Sharing a texture does not merge the sprites: each still gives its own quad.
    EXPECT_EQ(game->Backend().QuadsLastFrame(), 3);
}

// A sprite's own border replaces the region's. Whichever applies must fit the sprite's size: coin
// is 20 texels wide, so left 12 + right 12 = 24 is refused, while 10 + 10 on a 30 x 30 rect
// passes.
TEST_F(SpriteRegionTest, ABorderComesFromTheRegionOrTheSpritesOwnDataAndMustFit) {
    // Neither this path nor ui/card.png exists on disk. The JSON is passed in directly, and the
    // texture cases show that reading a sprite does not open its picture.
    AssetLoad load{game->Eng().GetAssets(), "sprites/test.json"};
    const struct {
        const char* name;
        const char* sprite;
        std::vector<float> border;  // expected; empty: none
        const char* error;          // expected refusal; null: read
    } cases[] = {
        {"the region's", R"({"atlas": "generated/icons.atlas.json", "region": "card"})", {6, 8, 6, 8}, nullptr},
        {"its own over the region's", R"({"atlas": "generated/icons.atlas.json", "region": "card", "border": [1, 2, 3, 4]})",
         {1, 2, 3, 4}, nullptr},
        {"a region without one", R"({"atlas": "generated/icons.atlas.json", "region": "coin"})", {}, nullptr},
        {"its own on a texture", R"({"texture": "ui/card.png", "rect": [0, 0, 30, 30], "border": [10, 10, 10, 10]})",
         {10, 10, 10, 10}, nullptr},
        {"wider than the region", R"({"atlas": "generated/icons.atlas.json", "region": "coin", "border": [12, 0, 12, 0]})",
         {}, "/border: [12, 0, 12, 0] does not fit in the sprite's 20x20 texels"},
        {"negative", R"({"texture": "ui/card.png", "border": [1, -2, 1, 1]})", {}, "/border: expected texels of 0 or more, got -2"},
        {"three numbers", R"({"texture": "ui/card.png", "border": [1, 1, 1]})", {}, "/border: expected [left, top, right, bottom]"},
    };
    for (const auto& c : cases) {
        Sprite sprite;
        std::string error;
        const bool read = Sprite::LoadAsset(Json::parse(c.sprite), sprite, load, error);
        if (c.error) {
            EXPECT_FALSE(read) << c.name << ": expected a refusal";
            // Searches for the text instead of comparing the whole message, so anything placed
            // around it does not fail the case.
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": expected \"" << c.error << "\", got \"" << error << "\"";
            // A refused sprite has no border to compare, so the checks below are for sprites that
            // were read.
            continue;
        }
        ASSERT_TRUE(read) << c.name << ": " << error;
        EXPECT_EQ(sprite.border, c.border) << c.name;
        EXPECT_EQ(sprite.HasBorder(), !c.border.empty()) << c.name;
    }
}

TEST_F(SpriteRegionTest, ASpriteAtlasNamesRegionsOrTakesThemAll) {
    AssetLoad load{game->Eng().GetAssets(), "ui/icons.json"};
    std::string error;
    SpriteAtlas all;
    ASSERT_TRUE(SpriteAtlas::LoadAsset(Json::parse(R"({"atlas": "generated/icons.atlas.json"})"), all, load, error))
        << error;
    // Without a "sprites" entry each region becomes a sprite under its own name: coin, heart and
    // card.
    EXPECT_EQ(all.Count(), 3u) << "expected a sprite for every region";
    ASSERT_NE(all.GetSprite("heart"), nullptr);
    EXPECT_EQ(all.GetSprite("heart")->rect, (std::vector<float>{26, 2, 20, 28}));

    SpriteAtlas named;
    ASSERT_TRUE(SpriteAtlas::LoadAsset(Json::parse(R"({"atlas": "generated/icons.atlas.json", "texture": "ui/old.bmp",
        "sprites": {"gold": {"region": "coin"}, "old": {"rect": [0, 0, 4, 4]}}})"),
                                       named, load, error))
        << error;
    ASSERT_NE(named.GetSprite("gold"), nullptr);
    // The entry gives only a region; the atlas comes from the top of the file. The entry without a
    // region falls back to the file's texture instead, so one file can mix both kinds.
    EXPECT_EQ(named.GetSprite("gold")->texture, "generated/icons_0.png") << "expected the file's atlas";
    EXPECT_EQ(named.GetSprite("gold")->rect, (std::vector<float>{2, 2, 20, 20}));
    ASSERT_NE(named.GetSprite("old"), nullptr);
    EXPECT_EQ(named.GetSprite("old")->texture, "ui/old.bmp") << "expected a sprite without a region on the texture";
}

TEST_F(SpriteRegionTest, ABadRegionIsRefusedNamingTheSpriteAndTheRegion) {
    // The same ending is expected on all three routes below. What stands before it depends on
    // where the sprite was written: a file and a JSON path, an entry of a sprite atlas, or a scene
    // object and its component's setting.
    const std::string unknown = "the atlas 'generated/icons.atlas.json' has no region 'gem'";
    // In a sprite file.
    Write(assets.Path() / "sprites/gem.json", R"({"atlas": "generated/icons.atlas.json", "region": "gem"})");
    std::string error;
    EXPECT_EQ(game->Eng().GetAssets().Load<Sprite>("sprites/gem.json", error), nullptr);
    EXPECT_NE(error.find("sprites/gem.json: /region: " + unknown), std::string::npos) << error;

    // In a sprite atlas.
    const struct {
        // Entries in an object are named by key, as in /sprites/gem/region, but entries in a list
        // by index: the sprite called gem in the list form is reported as /sprites/0/region.
        const char* name;
        const char* text;
        std::string message;
    } atlases[] = {
        {"unknown region", R"({"atlas": "generated/icons.atlas.json", "sprites": {"gem": {"region": "gem"}}})",
         "/sprites/gem/region: " + unknown},
        {"region without an atlas", R"({"sprites": {"gem": {"region": "coin"}}})",
         "/sprites/gem/atlas: the sprite names the region 'coin' but no atlas"},
        {"atlas without a region", R"({"sprites": [{"name": "gem", "atlas": "generated/icons.atlas.json"}]})",
         "/sprites/0/region: the sprite names the atlas 'generated/icons.atlas.json' but none of its regions"},
        {"region and rect", R"({"atlas": "generated/icons.atlas.json", "sprites": {"gem": {"region": "coin", "rect": [0, 0, 1, 1]}}})",
         "/sprites/gem/region: the sprite names the region 'coin' and a texture or rect of its own"},
        {"atlas file missing", R"({"atlas": "generated/none.atlas.json"})", "/atlas: cannot read"},
    };
    AssetLoad load{game->Eng().GetAssets(), "ui/icons.json"};
    for (const auto& c : atlases) {
        SpriteAtlas atlas;
        // Put in before the load so that a refusal can be seen to leave earlier content alone. A
        // loader that cleared or filled the atlas before checking the whole description would lose
        // this guarantee.
        atlas.Add("kept", Sprite{});
        // `error` is shared by the cases; without the clear, a message left by an earlier one
        // could satisfy the search.
        error.clear();
        EXPECT_FALSE(SpriteAtlas::LoadAsset(Json::parse(c.text), atlas, load, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": expected \"" << c.message << "\", got \""
                                                            << error << "\"";
        EXPECT_NE(atlas.GetSprite("kept"), nullptr) << c.name << ": expected the atlas unchanged";
    }

    // Written in place in a scene: the scene fails, naming the file, the object and the setting.
    std::string errors;
    // The object itself is well formed, so it is the unknown region alone that must fail the whole
    // scene.
    EXPECT_FALSE(LoadScene(R"([{"name": "Gem", "components": [{"type": "SpriteRenderer",
        "sprite": {"atlas": "generated/icons.atlas.json", "region": "gem"}}]}])",
                           &errors));
    // The setting is written with dots after the component type, unlike the slashes used inside
    // asset files.
    EXPECT_NE(errors.find("scenes/test.json: /Gem: SpriteRenderer.sprite.region: " + unknown), std::string::npos)
        << errors;
}

// The limits, in numbers: with one page the only valid index is 0; a rect from x = 4 that is 5
// wide ends at 9, past the 8-texel page; a border of top 4 and bottom 3 needs 7 texels of a rect 6
// high, although its left 1 and right 1 fit. Each description has one thing wrong, so the message
// can come only from that.
TEST(TextureAtlasFile, BrokenDescriptionsAreRefusedSayingWhereAndWhy) {
    const struct {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"no pages", R"({"regions": {}})", "/pages: expected a list of page pictures, got nothing"},
        {"a page without a size", R"({"pages": [{"file": "a_0.png"}], "regions": {}})",
         "/pages/0: expected {\"file\": \"...\", \"size\": [w, h]}"},
        {"a page in another folder", R"({"pages": [{"file": "../a_0.png", "size": [8, 8]}], "regions": {}})",
         "/pages/0/file: '../a_0.png' is not a file beside the atlas"},
        {"no regions", R"({"pages": [{"file": "a_0.png", "size": [8, 8]}]})", "/regions: expected an object"},
        {"a region on no page", R"({"pages": [{"file": "a_0.png", "size": [8, 8]}], "regions": {"x": {"page": 1, "rect": [0, 0, 2, 2]}}})",
         "/regions/x/page: there is no page 1 (the atlas has 1)"},
        {"a region off its page", R"({"pages": [{"file": "a_0.png", "size": [8, 8]}], "regions": {"x": {"page": 0, "rect": [4, 4, 5, 2]}}})",
         "/regions/x/rect: [4, 4, 5, 2] is not a region of its 8x8 page"},
        {"a rect of three numbers", R"({"pages": [{"file": "a_0.png", "size": [8, 8]}], "regions": {"x": {"page": 0, "rect": [0, 0, 2]}}})",
         "/regions/x: expected {\"page\": n, \"rect\": [x, y, w, h]}"},
        {"a border of fractions", R"({"pages": [{"file": "a_0.png", "size": [8, 8]}], "regions": {"x": {"page": 0, "rect": [0, 0, 8, 8], "border": [1.5, 1, 1, 1]}}})",
         "/regions/x/border: expected [left, top, right, bottom] in whole texels, got [1.5,1,1,1]"},
        {"a border taller than its rect", R"({"pages": [{"file": "a_0.png", "size": [8, 8]}], "regions": {"x": {"page": 0, "rect": [0, 0, 8, 6], "border": [1, 4, 1, 3]}}})",
         "/regions/x/border: [1, 4, 1, 3] does not fit in its 8x6 rect"},
    };
    // The folders play no part: the descriptions are parsed from the table, and the checks concern
    // the text, not the page pictures.
    Assets assets(".", "/nowhere");
    for (const auto& c : cases) {
        // The path sets the folder that pages must share. A page of ../a_0.png would lie outside
        // it and is refused.
        AssetLoad load{assets, "generated/a.atlas.json"};
        TextureAtlas atlas;
        std::string error;
        EXPECT_FALSE(TextureAtlas::LoadAsset(Json::parse(c.text), atlas, load, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": expected \"" << c.message << "\", got \""
                                                            << error << "\"";
    }
}

// Paths under generated/ go to the second folder and others to the first. Resolving only maps the
// path: none of the files in the table exist, yet three of them resolve.
TEST(GeneratedPaths, ResolveIntoTheGeneratedFolderAndNoFurther) {
    test::TempDir root;
    const fs::path art = root.Path() / "generated", data = root.Path() / "assets";
    // Only the generated folder is created. It has to exist for its paths to resolve, as the last
    // loop shows, while scenes/a.json resolves although the assets folder was never made.
    fs::create_directories(art);
    const Assets assets(data, art);
    const struct {
        // generated/../assets/a.json would land in the real assets folder, but a path that starts
        // in generated/ may not climb out, wherever it ends. A bare generated/ names the folder
        // itself and no file in it.
        const char* path;
        fs::path file;  // empty when refused
        const char* problem;
    } cases[] = {
        {"generated/stage.atlas.json", art / "stage.atlas.json", ""},
        {"generated/sub/x.png", art / "sub/x.png", ""},
        {"scenes/a.json", data / "scenes/a.json", ""},
        {"generated/../assets/a.json", {}, "leaves the generated folder"},
        {"generated/", {}, "is not a path inside the generated folder"},
    };
    for (const auto& c : cases) {
        fs::path file;
        std::string error;
        const bool ok = assets.Resolve(c.path, file, error);
        // An empty `file` marks a case as refused, so this one line checks both outcomes.
        EXPECT_EQ(ok, !c.file.empty()) << c.path << ": " << error;
        if (ok) {
            EXPECT_EQ(file, c.file) << c.path;
        } else {
            EXPECT_NE(error.find(c.problem), std::string::npos) << c.path << ": got " << error;
        }
    }
    // Without the folder: the message says what is missing and how to name another.
    for (const Assets& without : {Assets(data), Assets(data, root.Path() / "not-built")}) {
        fs::path file;
        std::string error;
        // The first Assets was given no generated folder, the second one that does not exist. Both
        // must refuse with the same help, quoting the path as it was asked for and the variable
        // that names the folder.
        EXPECT_FALSE(without.Resolve("generated/stage.atlas.json", file, error));
        EXPECT_NE(error.find("'generated/stage.atlas.json' is generated art"), std::string::npos) << error;
        EXPECT_NE(error.find("LANEFALL_GENERATED"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace lf
