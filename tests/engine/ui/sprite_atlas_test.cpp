// Sprite atlases: both file shapes, lookup by name, the atlas's texture for sprites without
// one, and messages that say which sprite is wrong.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/assets.h"
#include "engine/ui/sprite_atlas.h"

namespace lf {
namespace {

// Parses the text and hands it to the atlas loader as if it came from "ui/atlas.json". The texts
// in these tests are well-formed JSON, so a false result comes from the atlas's own checks, with
// the reason in `error`.
bool Load(const char* text, SpriteAtlas& atlas, std::string& error) {
    // The assets, the load context and the parsed JSON end with this call, while the tests go on
    // reading the atlas. The sprites must therefore hold their own names, paths and rectangles.
    Assets assets(".");
    AssetLoad load{assets, "ui/atlas.json"};
    return SpriteAtlas::LoadAsset(Json::parse(text), atlas, load, error);
}

TEST(SpriteAtlas, NamedSpritesAsAnObjectOrAList) {
    const char* shapes[] = {
        R"({"texture": "ui/sheet.bmp", "sprites": {"coin": {"rect": [0, 0, 64, 64]},
                                                    "gem": {"texture": "ui/gem.bmp"}}})",
        R"({"texture": "ui/sheet.bmp", "sprites": [{"name": "coin", "rect": [0, 0, 64, 64]},
                                                   {"name": "gem", "texture": "ui/gem.bmp"}]})",
    };
    // Both shapes describe the same two sprites, so one set of checks serves for both.
    for (const char* text : shapes) {
        SpriteAtlas atlas;
        std::string error;
        ASSERT_TRUE(Load(text, atlas, error)) << error;
        EXPECT_EQ(atlas.Count(), 2u);
        const Sprite* coin = atlas.GetSprite("coin");
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->texture, "ui/sheet.bmp") << "expected the atlas's texture";
        EXPECT_EQ(coin->rect, (std::vector<float>{0, 0, 64, 64}));
        ASSERT_NE(atlas.GetSprite("gem"), nullptr);
        EXPECT_EQ(atlas.GetSprite("gem")->texture, "ui/gem.bmp") << "expected the sprite's own texture";
        EXPECT_EQ(atlas.GetSprite("Coin"), nullptr) << "expected names to match exactly";
        EXPECT_EQ(atlas.GetSprite(""), nullptr);
    }
}

TEST(SpriteAtlas, BrokenFilesNameWhatIsWrongAndLeaveTheAtlasAlone) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"sprites": {"coin": {"rect": [0, 0, 64, 64]}}})", "/sprites/coin: no texture"},
        {R"({"texture": "t.bmp", "sprites": {"coin": {"rect": [0, 0, 64]}}})", "/sprites/coin/rect: expected [x, y, w, h]"},
        {R"({"texture": "t.bmp", "sprites": {"coin": {"pixelsPerUnit": "many"}}})", "/sprites/coin/pixelsPerUnit: expected"},
        {R"({"texture": "t.bmp", "sprites": [{"name": "a"}, {"rect": [0, 0, 1, 1]}]})", "/sprites/1: expected a sprite with a \"name\""},
        {R"({"texture": "t.bmp", "sprites": [{"name": "a"}, {"name": "a"}]})", "/sprites/1: the name 'a' is used twice"},
        {R"({"texture": "t.bmp", "sprites": 3})", "/sprites: expected an object of named sprites or a list"},
        {R"({"texture": "t.bmp"})", "no \"sprites\""},
    };
    for (const auto& c : cases) {
        SpriteAtlas atlas;
        // A sprite added beforehand shows whether a failed load clears the atlas. Some rows break
        // only at the second entry, after a valid first one, so the loader cannot empty the atlas
        // before the whole file has been checked.
        atlas.Add("kept", Sprite{});
        std::string error;
        EXPECT_FALSE(Load(c.text, atlas, error)) << c.text;
        // Only part of the message has to match, so it may carry more text around it. The path in
        // it leads to the faulty value, with list entries counted from 0: "/sprites/1" is the
        // second one.
        EXPECT_NE(error.find(c.message), std::string::npos) << "expected \"" << c.message << "\", got \"" << error << "\"";
        EXPECT_NE(atlas.GetSprite("kept"), nullptr) << "expected the atlas unchanged by a failed load";
    }
}

}  // namespace
}  // namespace lf
