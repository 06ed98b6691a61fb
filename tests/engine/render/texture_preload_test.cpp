// Atlas pages decoded ahead: the preload list's atlases give their pages, decoded on workers and
// made into textures after the presents of the frames that follow, one a frame, before anything
// draws them; a sprite drawn first waits for its own page; a page that cannot be decoded is named in
// one error and draws nothing; a list that cannot be read is refused naming the file and the
// place, and a missing one preloads nothing.
#include "engine/render/texture_preload.h"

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
#include "tests/support/case_names.h"
#include "tests/support/headless_game.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

// Each test plays against a headless game whose asset and generated folders are temporary ones
// filled with real atlas descriptions and PNG pages. A test starts a preload from the list, hands
// it to the renderer, then either runs frames or asks for a page as a sprite would, and reads the
// result from the backend's count of textures created. That count is taken once the preload is
// handed over, so the differences are pages alone. The tests of refused or missing lists stop at
// the start call and look at the null result and the error text.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The page file is the atlas name with "_0.png" added, which is the name WritePage saves the
// picture under. AtlasOf("stage", 64, 32) names "stage_0.png" with size [64, 32]. The one region,
// 4 x 4 at the corner, fits inside both pages the fixture makes.
std::string AtlasOf(const std::string& name, int w, int h) {
    return R"({"pages": [{"file": ")" + name + R"(_0.png", "size": [)" + std::to_string(w) + ", " + std::to_string(h) +
           R"(]}], "padding": 2, "regions": {"a": {"page": 0, "rect": [0, 0, 4, 4]}}})";
}

class TexturePreloadTest : public ::testing::Test {
protected:
    // The two pages differ in both width and height, so a size read back tells which page was made
    // and whether its sides were swapped. Tests that need a broken page or list overwrite these
    // files before they call Start.
    void SetUp() override {
        WritePage("stage", 64, 32);
        WritePage("ui", 16, 128);
        Write(assets.Path() / "atlases/preload.json",
              R"({"atlases": ["generated/stage.atlas.json", "generated/ui.atlas.json"]})");
        // This atlas is left off the good list; the case of an atlas without pages names it.
        Write(generated.Path() / "bare.atlas.json", R"({"regions": {}})");
        game = std::make_unique<test::HeadlessGame>(
            test::HeadlessOptions{.assetsDir = assets.Path(), .generatedDir = generated.Path()});
    }
    // Writes the description and the picture with the same size, so the two agree. It returns void
    // because the ASSERT macros can only be used in a function that does.
    void WritePage(const std::string& name, int w, int h) {
        Write(generated.Path() / (name + ".atlas.json"), AtlasOf(name, w, h));
        SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(page, nullptr) << SDL_GetError();
        ASSERT_EQ(IMG_SavePNG(page, (generated.Path() / (name + "_0.png")).string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(page);
    }
    // A null result has two meanings, told apart by the error: text in it means the list was
    // refused, and an empty one means there was no list.
    std::shared_ptr<TexturePreload> Start(std::string& error) {
        return TexturePreload::Start(game->Eng().GetAssets(), "atlases/preload.json", error);
    }
    // Goes through the renderer's own lookup, as drawing a sprite would, so it can itself make the
    // texture. The page is named with its "generated/" prefix, and 0 comes back when it cannot be
    // loaded.
    TextureId TextureOf(const std::string& page) {
        Sprite sprite;
        sprite.texture = page;
        return game->Eng().Render().TextureFor(sprite);
    }

    // Members are destroyed in reverse order, so the game goes before the folders it was given.
    test::TempDir assets;
    test::TempDir generated;
    std::unique_ptr<test::HeadlessGame> game;
};

TEST_F(TexturePreloadTest, PagesBecomeTexturesOneAFrameBeforeAnythingDrawsThem) {
    std::string error;
    std::shared_ptr<TexturePreload> preload = Start(error);
    ASSERT_NE(preload, nullptr) << error;
    preload->WaitForDecodes();  // so that what each frame makes is known
    Renderer& renderer = game->Eng().Render();
    renderer.SetPreload(preload);
    const int64_t before = game->Backend().TexturesCreated();
    LogCapture log;

    game->RunFrames(1);
    EXPECT_EQ(game->Backend().TexturesCreated() - before, 1) << "expected one page made in the first frame";
    EXPECT_TRUE(renderer.Preloading()) << "expected a page still to come";
    game->RunFrames(1);
    EXPECT_EQ(game->Backend().TexturesCreated() - before, 2) << "expected the second page in the next frame";
    EXPECT_FALSE(renderer.Preloading()) << "expected the preload gone once every page is a texture";
    // The one owner left is this test's own pointer.
    EXPECT_EQ(preload.use_count(), 1) << "expected the renderer to let go of the preload";

    // These lookups would make a texture if the preload had not, which is why the count is
    // compared once more after them.
    const TextureInfo stage = game->Backend().GetTextureInfo(TextureOf("generated/stage_0.png"));
    const TextureInfo ui = game->Backend().GetTextureInfo(TextureOf("generated/ui_0.png"));
    EXPECT_EQ(stage.width, 64) << "expected the stage page's 64 x 32";
    EXPECT_EQ(stage.height, 32);
    EXPECT_EQ(ui.width, 16) << "expected the ui page's 16 x 128";
    EXPECT_EQ(ui.height, 128);
    EXPECT_EQ(game->Backend().TexturesCreated() - before, 2) << "expected a drawn page made from the preload, not again";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << log.Dump();
}

TEST_F(TexturePreloadTest, ASpriteDrawnFirstWaitsForItsOwnPage) {
    std::string error;
    std::shared_ptr<TexturePreload> preload = Start(error);
    ASSERT_NE(preload, nullptr) << error;
    // There is no wait for the decodes here: the page is asked for while its decode may still be
    // under way, and the lookup has to come back with the finished texture all the same.
    game->Eng().Render().SetPreload(preload);
    const int64_t before = game->Backend().TexturesCreated();
    const TextureInfo ui = game->Backend().GetTextureInfo(TextureOf("generated/ui_0.png"));
    EXPECT_EQ(ui.width, 16) << "expected the ui page made as soon as it is asked for";
    EXPECT_EQ(game->Backend().TexturesCreated() - before, 1);
    EXPECT_EQ(preload->Find("generated/ui_0.png"), -1) << "expected the page no longer the preload's";
    EXPECT_NE(preload->Find("generated/stage_0.png"), -1) << "expected the other page still to come";
    preload->WaitForDecodes();
    // One frame is enough, since only the stage page is left: one texture made on demand and one
    // by the frame give 2.
    game->RunFrames(1);
    EXPECT_FALSE(game->Eng().Render().Preloading());
    EXPECT_EQ(game->Backend().TexturesCreated() - before, 2);
}

TEST_F(TexturePreloadTest, APageThatCannotBeDecodedIsNamedOnceAndDrawsNothing) {
    // The bytes open with the PNG signature but no picture follows, so the file fails in decoding
    // and not for being absent. It must be in place before Start, which sets the decoding going.
    Write(generated.Path() / "ui_0.png", "\x89PNG\r\n\x1a\n not a picture");
    std::string error;
    std::shared_ptr<TexturePreload> preload = Start(error);
    ASSERT_NE(preload, nullptr) << error;
    game->Eng().Render().SetPreload(preload);
    LogCapture log;
    // This lookup meets the failure first. The wait and the frame that follow give the preload its
    // chance to report the same page again, and the count of 1 shows it does not.
    EXPECT_EQ(TextureOf("generated/ui_0.png"), 0u) << "expected no texture of a broken page";
    preload->WaitForDecodes();
    game->RunFrames(1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << log.Dump();
    EXPECT_TRUE(log.ContainsText("Texture 'generated/ui_0.png' cannot be loaded")) << log.Dump();
    EXPECT_TRUE(log.ContainsText("ui_0.png")) << log.Dump();
    EXPECT_NE(TextureOf("generated/stage_0.png"), 0u) << "expected the other page made all the same";
    EXPECT_FALSE(game->Eng().Render().Preloading());
}

// The first braces of a case fill the name from NamedCase; the list is the whole text of the file,
// and the message is a part the error has to contain.
struct BadList : test::NamedCase {
    std::string list;
    std::string message;
};

class BadPreloadList : public TexturePreloadTest, public ::testing::WithParamInterface<BadList> {};

TEST_P(BadPreloadList, IsRefusedNamingTheFileAndThePlace) {
    const BadList& c = GetParam();
    // Replaces the good list that SetUp wrote.
    Write(assets.Path() / "atlases/preload.json", c.list);
    std::string error;
    EXPECT_EQ(Start(error), nullptr);
    EXPECT_NE(error.find(c.message), std::string::npos) << "expected '" << c.message << "', got: " << error;
}

// Places are written as paths into the JSON with entries counted from 0, so "/atlases/0" is the
// first atlas. When the fault lies inside the atlas, the error goes on to name that file and the
// place in it, as in the last case.
INSTANTIATE_TEST_SUITE_P(
    Lists, BadPreloadList,
    ::testing::Values(BadList{{"not JSON"}, "{\"atlases\": [", "atlases/preload.json"},
                      BadList{{"no atlases"}, R"({"atlas": []})", "atlases/preload.json: /atlases: expected a list"},
                      BadList{{"an atlas that is not a path"}, R"({"atlases": [3]})",
                              "atlases/preload.json: /atlases/0: expected the path of an atlas description"},
                      BadList{{"an atlas that is not there"}, R"({"atlases": ["generated/gone.atlas.json"]})",
                              "atlases/preload.json: /atlases/0: "},
                      BadList{{"an atlas without pages"}, R"({"atlases": ["generated/bare.atlas.json"]})",
                              "atlases/preload.json: /atlases/0: generated/bare.atlas.json: /pages"}),
    test::CaseName{});

TEST_F(TexturePreloadTest, NoListPreloadsNothing) {
    fs::remove(assets.Path() / "atlases/preload.json");
    std::string error;
    EXPECT_EQ(Start(error), nullptr);
    EXPECT_EQ(error, "") << "expected no error without a preload list";
}

}  // namespace
}  // namespace lf
