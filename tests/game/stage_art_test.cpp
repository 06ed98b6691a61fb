// The shipped scenes drawn from the generated atlases: the stage's every sprite from the one
// page of the stage atlas (a frame of the stage binds a couple of textures at most), the
// loading overlay's pictures from the pages of the UI and stage atlases, beside its texts; and
// the screens' sprite atlas, whose pieces all lie on the UI atlas's page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_atlas.h"
#include "engine/ui/sprite_atlas.h"
#include "game/ui/gui_manager.h"
#include "game/ui/ui_loading.h"
#include "tests/game/game_fixture.h"

namespace {

// The texture of the first page of a generated atlas, as the renderer loads it for sprites.
lf::TextureId PageTexture(lf::test::HeadlessGame& game, const std::string& atlas) {
    std::string error;
    const lf::TextureAtlas* packed = game.Eng().GetAssets().Load<lf::TextureAtlas>(atlas, error);
    EXPECT_NE(packed, nullptr) << error;
    if (packed == nullptr) return 0;
    EXPECT_EQ(packed->Pages().size(), 1u) << atlas << ": expected its art on one page";
    lf::Sprite page;
    page.texture = packed->Pages()[0];
    return game.Eng().Render().TextureFor(page);
}

bool Has(const std::vector<lf::TextureId>& drawn, lf::TextureId texture) {
    return std::find(drawn.begin(), drawn.end(), texture) != drawn.end();
}

TEST(StageArt, TheOverlayAndTheStageDrawFromTheirAtlases) {
    lf::LogCapture log;
    lf::test::HeadlessGame game;
    std::string error;
    ASSERT_TRUE(lf::test::LoadStartupScene(game, error)) << error;
    game.RunFrames(2);
    ASSERT_TRUE(GUIManager::Instance() && GUIManager::Instance()->LoadingUI &&
                GUIManager::Instance()->LoadingUI->Object().ActiveSelf())
        << "expected the loading overlay up on the first frames";
    const lf::TextureId ui = PageTexture(game, "generated/ui.atlas.json");
    const lf::TextureId stage = PageTexture(game, "generated/stage.atlas.json");
    ASSERT_NE(ui, 0u);
    ASSERT_NE(stage, 0u);

    std::vector<lf::TextureId> drawn = game.Backend().TexturesLastFrame();
    EXPECT_TRUE(Has(drawn, ui)) << "expected the overlay's backdrop, glow and bar from the UI atlas";
    EXPECT_TRUE(Has(drawn, stage)) << "expected the overlay's notes from the stage atlas";
    // Besides the two pages, only its texts: the title and the two lines of the word.
    EXPECT_LE(drawn.size(), 5u) << "expected 2 atlas pages and 3 lines of text, got " << drawn.size() << " textures";

    ASSERT_TRUE(lf::test::RunStartup(game)) << "expected start-up to end";
    game.RunFrames(1);
    drawn = game.Backend().TexturesLastFrame();
    // The main menu over the stage: the stage's and the menu's atlases, the figures' atlas and
    // the glyph page of the menu's words.
    EXPECT_LE(drawn.size(), 4u) << "expected a frame of the menu over the stage to bind at most 4 textures, got "
                                << drawn.size();
    EXPECT_TRUE(Has(drawn, stage)) << "expected the stage drawn from its atlas";
    std::vector<lf::SpriteRenderer*> sprites;
    game.GetWorld().Find("/Stage")->GetComponentsInChildren(sprites);
    for (const lf::SpriteRenderer* r : sprites) {
        ASSERT_NE(r->sprite, nullptr) << r->Object().Path() << ": expected a sprite, not a plain quad";
        EXPECT_EQ(game.Eng().Render().TextureFor(*r->sprite), stage)
            << r->Object().Path() << ": expected the stage atlas's page";
    }
    EXPECT_GE(sprites.size(), 10u) << "expected the backdrop, glow, lanes, dividers and lines";
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("cannot be loaded"), std::string::npos) << line.text;
}

TEST(StageArt, TheScreensSpriteAtlasHasEveryPieceOnOnePage) {
    lf::test::HeadlessGame game;
    std::string error;
    const lf::SpriteAtlas* atlas = game.Eng().GetAssets().Load<lf::SpriteAtlas>("atlases/ui.json", error);
    ASSERT_NE(atlas, nullptr) << error;
    const lf::TextureId ui = PageTexture(game, "generated/ui.atlas.json");
    for (const char* name : {"panel", "button", "bar_frame", "bar_fill", "heart", "coin"}) {
        const lf::Sprite* sprite = atlas->GetSprite(name);
        ASSERT_NE(sprite, nullptr) << "expected the piece '" << name << "'";
        EXPECT_EQ(game.Eng().Render().TextureFor(*sprite), ui) << name << ": expected the UI atlas's page";
        EXPECT_EQ(sprite->rect.size(), 4u) << name << ": expected its region's rectangle";
    }
}

}  // namespace
