// The headless back-end: the fixed step and view, the event queue, textures by size with their
// ids reused once freed, what it records of rumble and drawing, and its refusal to take
// screenshots.
#include "engine/backend/headless/headless_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lf {
namespace {

namespace fs = std::filesystem;
using Kind = PlatformEvent::Kind;

TEST(HeadlessBackend, FixedStepAndReferenceView) {
    HeadlessBackend backend;
    EXPECT_TRUE(backend.IsHeadless());
    EXPECT_EQ(backend.ScreenSize(), Vec2(1080, 1920));
    // Three calls show that the step is a constant and not a time measured between calls, which
    // would vary. The exact comparison holds because 1.0 / 60.0 rounds the same way on both sides.
    for (int i = 0; i < 3; ++i) {
        backend.WaitForNextFrame(60);
        double delta = backend.RealDeltaSeconds();
        EXPECT_EQ(delta, 1.0 / 60.0) << "expected exactly 1/60 s on call " << i << ", got " << delta;
    }
}

TEST(HeadlessBackend, EventsComeOutInTheOrderPushedAndOnlyOnce) {
    HeadlessBackend backend;
    // Each pointer event has a position of its own, so a swap or a mixed-up position shows.
    const std::vector<PlatformEvent> pushed = {
        {Kind::PointerDown, {10, 20}}, {Kind::PointerMove, {30, 40}}, {Kind::PointerUp, {50, 60}},
        {Kind::Background, {}},        {Kind::Foreground, {}},        {Kind::Quit, {}},
    };
    for (const PlatformEvent& e : pushed) backend.PushEvent(e);

    std::vector<PlatformEvent> out = {{Kind::Quit, {1, 1}}};  // PollEvents appends
    backend.PollEvents(out);
    ASSERT_EQ(out.size(), pushed.size() + 1) << "expected the events appended after what was there";
    // Offset by one for the entry that was in the list before the poll.
    for (size_t i = 0; i < pushed.size(); ++i) {
        EXPECT_EQ(out[i + 1].kind, pushed[i].kind) << "event " << i;
        EXPECT_EQ(out[i + 1].position, pushed[i].position) << "event " << i;
    }

    // Emptied first, so that anything found after the second poll must have come from the queue.
    out.clear();
    backend.PollEvents(out);
    EXPECT_TRUE(out.empty()) << "expected no event twice, got " << out.size();
    // A drained queue must go on taking events.
    backend.PushEvent({Kind::PointerDown, {5, 5}});
    backend.PollEvents(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].position, Vec2(5, 5));
}

TEST(HeadlessBackend, TexturesKeepTheirSizes) {
    const fs::path bmp = fs::temp_directory_path() / "lanefall_headless_texture.bmp";
    // The sides 7 and 3 here and 2 and 5 below all differ, so width and height swapped, or one
    // texture taken for the other, would show.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 7, 3, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    ASSERT_EQ(SDL_SaveBMP(surface, bmp.string().c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(surface);

    HeadlessBackend backend;
    std::string error;
    // Four bytes a pixel: 2 x 5 pixels take 40 bytes.
    const uint8_t pixels[2 * 5 * 4] = {};
    TextureId made = backend.CreateTexture(2, 5, pixels);
    TextureId loaded = backend.LoadTexture(bmp.string(), error);
    // Removed before the load is checked, so a failing test leaves no file behind. The sizes read
    // below must then come from what the back-end remembers, not from the file.
    fs::remove(bmp);
    ASSERT_NE(loaded, 0u) << "expected the BMP to load, got: " << error;
    EXPECT_NE(made, 0u);
    EXPECT_NE(made, loaded);
    EXPECT_EQ(backend.GetTextureInfo(made).width, 2);
    EXPECT_EQ(backend.GetTextureInfo(made).height, 5);
    EXPECT_EQ(backend.GetTextureInfo(loaded).width, 7);
    EXPECT_EQ(backend.GetTextureInfo(loaded).height, 3);
    // SDL_WasInit gives back the flags of the asked subsystems that are running, so 0 means video
    // is not.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "expected SDL's video never started headless";

    EXPECT_EQ(backend.GetTextureInfo(0).width, 0) << "expected texture 0 to have no size";
    EXPECT_EQ(backend.GetTextureInfo(loaded + 1).width, 0) << "expected an unknown id to have no size";
    // Id 0 is the answer for a texture that could not be made, and it is also the id that has no
    // size.
    EXPECT_EQ(backend.CreateTexture(0, 4, pixels), 0u) << "expected no texture of width 0";
    backend.DestroyTexture(made);
    EXPECT_EQ(backend.GetTextureInfo(made).width, 0) << "expected a destroyed texture to have no size";
    EXPECT_EQ(backend.GetTextureInfo(loaded).width, 7) << "expected the other texture kept";

    const std::string missing = (fs::temp_directory_path() / "lanefall_no_such_image.bmp").string();
    EXPECT_EQ(backend.LoadTexture(missing, error), 0u);
    EXPECT_NE(error.find(missing), std::string::npos) << "expected the path in the error, got: " << error;
}

TEST(HeadlessBackend, FreedTextureIdsAreGivenOutAgainOnce) {
    HeadlessBackend backend;
    // Room for the largest texture made here, 4 x 4; the smaller ones need only the start of it.
    const uint8_t pixels[4 * 4 * 4] = {};
    const TextureId a = backend.CreateTexture(1, 1, pixels);
    const TextureId b = backend.CreateTexture(2, 2, pixels);
    const TextureId c = backend.CreateTexture(3, 3, pixels);
    EXPECT_EQ(backend.LiveTextures(), 3u);

    // The middle one is freed, so that live ids lie on both sides of the gap.
    backend.DestroyTexture(b);
    EXPECT_EQ(backend.LiveTextures(), 2u) << "expected a destroyed texture no longer counted";
    const TextureId again = backend.CreateTexture(4, 4, pixels);
    EXPECT_EQ(again, b) << "expected the freed id " << b << " given out again, got " << again;
    // The size must be the new 4 and not the 2 that the id stood for before.
    EXPECT_EQ(backend.GetTextureInfo(again).width, 4) << "expected the new texture's size under the old id";
    EXPECT_EQ(backend.GetTextureInfo(a).width, 1) << "expected the others untouched";
    EXPECT_EQ(backend.GetTextureInfo(c).width, 3) << "expected the others untouched";

    // Destroying twice frees once: the id must not go to two textures.
    backend.DestroyTexture(c);
    // Three textures were live before c went. The second destroy, id 0 and the never issued 99
    // must all change nothing, which leaves 2.
    backend.DestroyTexture(c);
    backend.DestroyTexture(0);
    backend.DestroyTexture(99);
    EXPECT_EQ(backend.LiveTextures(), 2u);
    const TextureId first = backend.CreateTexture(1, 1, pixels);
    // With c taken by the first, no freed id is left and this one needs a new one. Were c on the
    // free list twice, both would get it and drawing one would show the other.
    const TextureId second = backend.CreateTexture(1, 1, pixels);
    EXPECT_EQ(first, c) << "expected the freed id " << c << " given out again, got " << first;
    EXPECT_NE(second, c) << "expected id " << c << " given out only once";
    // The ids are those of a, b and c and the one new id: freed ids are used up before the range
    // grows.
    EXPECT_EQ(backend.TextureSlots(), 4u) << "expected 4 ids in use, got " << backend.TextureSlots();
}

TEST(HeadlessBackend, CountsQuadsPerFrame) {
    HeadlessBackend backend;
    // An empty frame between two others shows that the count starts again at 0 with each frame
    // instead of adding up or keeping the last value.
    const int perFrame[] = {3, 0, 1};
    int previous = 0;
    for (int quads : perFrame) {
        backend.BeginFrame(Color::Black());
        for (int i = 0; i < quads; ++i) backend.Draw(Quad{});
        // Asked when the frame's quads are drawn but the frame is not ended: in the second round
        // it still says 3, though nothing was drawn.
        EXPECT_EQ(backend.QuadsLastFrame(), previous) << "expected the count of the frame before until this one ends";
        backend.EndFrame();
        previous = quads;
        EXPECT_EQ(backend.QuadsLastFrame(), quads) << "expected " << quads << " quads, got " << backend.QuadsLastFrame();
    }
    EXPECT_EQ(backend.FramesEnded(), 3);
}

// One call per draw; a bind each time a textured draw uses another texture than the last one.
TEST(HeadlessBackend, CountsDrawCallsAndTextureBindsPerFrame) {
    HeadlessBackend backend;
    const uint8_t pixel[4] = {255, 255, 255, 255};
    const TextureId a = backend.CreateTexture(1, 1, pixel), b = backend.CreateTexture(1, 1, pixel);
    const Vertex triangle[3] = {};
    // A texture alone in braces means a quad; adding true draws it as triangles.
    struct DrawOf {
        TextureId texture;
        bool triangles = false;
    };
    // The expected pair is draw calls, then binds. For a, 0, a it is 3 and 1: the draw without a
    // texture binds nothing and does not make the back-end forget a, so the third draw needs no
    // new bind.
    const struct {
        const char* name;
        std::vector<DrawOf> draws;
        FrameStats expected;
    } cases[] = {
        {"nothing", {}, {0, 0}},
        {"one texture, three times", {{a}, {a}, {a}}, {3, 1}},
        {"plain colour between draws of one texture", {{a}, {0}, {a}}, {3, 1}},
        {"two textures taking turns", {{a}, {b}, {a}, {b}}, {4, 4}},
        {"triangles of the same texture", {{a}, {a, true}, {a}}, {3, 1}},
    };
    for (const auto& c : cases) {
        // The texture bound last is forgotten between frames: the case of a, 0, a follows a frame
        // that ended with a, and still its first draw counts as a bind.
        backend.BeginFrame(Color::Black());
        for (const DrawOf& d : c.draws) {
            if (d.triangles) {
                // Quads and triangles share the record of the last texture, so changing the kind
                // of draw costs no bind.
                backend.DrawTriangles(d.texture, triangle, 3);
            } else {
                Quad q;
                q.texture = d.texture;
                backend.Draw(q);
            }
        }
        backend.EndFrame();
        const FrameStats got = backend.LastFrameStats();
        EXPECT_TRUE(got.drawCalls == c.expected.drawCalls && got.textureBinds == c.expected.textureBinds)
            << c.name << ": expected " << c.expected.drawCalls << " calls and " << c.expected.textureBinds
            << " binds, got " << got.drawCalls << " and " << got.textureBinds;
    }
}

TEST(HeadlessBackend, RecordsTheLastRumbleAndCountsThem) {
    HeadlessBackend backend;
    EXPECT_EQ(backend.LastRumble().count, 0);
    backend.Rumble(0.25f, 0.75f, 120);
    // Every value differs from the first call's, so a field left over from it would show; only the
    // count builds up.
    backend.Rumble(1.0f, 0.5f, 300);
    const RumbleRecord& r = backend.LastRumble();
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.lowStrength, 1.0f);
    EXPECT_EQ(r.highStrength, 0.5f);
    EXPECT_EQ(r.durationMs, 300u);

    backend.SetCursorVisible(false);
    EXPECT_FALSE(backend.CursorVisible());
}

TEST(HeadlessBackend, RefusesScreenshots) {
    HeadlessBackend backend;
    backend.BeginFrame(Color::White());
    // A frame is drawn and ended first, so the refusal cannot be put down to there being no
    // finished frame yet.
    backend.Draw(Quad{});
    backend.EndFrame();
    const fs::path path = fs::temp_directory_path() / "lanefall_headless_shot.png";
    // A file left by an earlier run would make the last check fail for no reason; removing one
    // that is not there does no harm.
    fs::remove(path);
    std::string error;
    EXPECT_FALSE(backend.SaveScreenshot(path.string(), error));
    EXPECT_EQ(error, "no frame to save: the headless game draws nothing");
    EXPECT_FALSE(fs::exists(path)) << "expected no file written";
}

}  // namespace
}  // namespace lf
