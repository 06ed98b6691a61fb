// The orthographic camera: screen and world points convert both ways around the camera's
// position (the screen centre is the camera's own place), and the main camera is the first
// enabled one marked main. Sprites are drawn only while enabled and visible.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/headless_game.h"

namespace {

using lf::Camera;
using lf::Vec2;
using lf::Vec3;

// Checks the conversion between screen and world, the choice of the main camera and the list of
// drawn sprites, in a game on the headless backend. Each test builds its scene through the
// fixture. Conversions and Camera::Main are asked directly, while the drawing tests run one frame
// and then read what the backend recorded for it, so a changed sprite shows in the quad counts
// only after another RunFrames. SpriteCount, in contrast, is the renderer's own list, which also
// holds sprites that draw nothing.
constexpr Vec2 kScreen = lf::HeadlessBackend::kScreenSize;  // 1080 x 1920

class CameraTest : public ::testing::Test {
protected:
    // Leaves isMain at its default, which the main camera test needs to be true: it clears the
    // flag on one camera and never sets it on the others.
    Camera* MakeCamera(Vec3 position, float size) {
        lf::GameObject* o = game.CreateObject("Camera");
        o->GetTransform().SetLocalPosition(position);
        Camera* c = o->AddComponent<Camera>();
        c->orthographicSize = size;
        return c;
    }
    lf::test::HeadlessGame game;
};

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
    Camera* cam = MakeCamera({2, -3, -10}, 5);
    // 1920 * 0.5 / 5 = 192 pixels per world unit, the 192 that the corner check below divides by.
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), kScreen.y * 0.5f / 5) << "expected half the screen height per size";

    Vec3 centre = cam->ScreenToWorldPoint({kScreen.x / 2, kScreen.y / 2});
    EXPECT_FLOAT_EQ(centre.x, 2) << "expected the screen centre at the camera's x";
    EXPECT_FLOAT_EQ(centre.y, -3) << "expected the screen centre at the camera's y";

    Vec3 topLeft = cam->ScreenToWorldPoint({0, 0});
    // 540 / 192 = 2.8125 units left of the centre, so the corner is at x = -0.8125, y = 2.
    EXPECT_FLOAT_EQ(topLeft.x, 2 - (kScreen.x / 2) / 192.0f);
    EXPECT_FLOAT_EQ(topLeft.y, -3 + 5) << "expected the top edge orthographicSize above the centre";

    // {-50, 2000} lies off the screen, so it comes back only if neither conversion clamps to the
    // screen's edges.
    const Vec2 points[] = {{0, 0}, {1080, 1920}, {123.5f, 1700}, {540, 10}, {-50, 2000}};
    for (Vec2 s : points) {
        Vec2 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s));
        EXPECT_NEAR(back.x, s.x, 1e-3) << "screen (" << s.x << ", " << s.y << "): expected x back, got " << back.x;
        EXPECT_NEAR(back.y, s.y, 1e-3) << "screen (" << s.x << ", " << s.y << "): expected y back, got " << back.y;
    }
    const Vec3 worlds[] = {{2, -3, 0}, {0, 0, 0}, {-4.25f, 7.5f, 0}};
    for (Vec3 w : worlds) {
        Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w));
        EXPECT_NEAR(back.x, w.x, 1e-4) << "world (" << w.x << ", " << w.y << ")";
        EXPECT_NEAR(back.y, w.y, 1e-4) << "world (" << w.x << ", " << w.y << ")";
    }
    // World up is screen up: a larger world y is a smaller screen y.
    EXPECT_LT(cam->WorldToScreenPoint({2, 0, 0}).y, cam->WorldToScreenPoint({2, -1, 0}).y);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledMainOne) {
    lf::World& eng = game.GetWorld();
    EXPECT_EQ(Camera::Main(eng), nullptr);
    Camera* side = MakeCamera({0, 0, 0}, 5);
    side->isMain = false;
    EXPECT_EQ(Camera::Main(eng), nullptr) << "expected a camera not marked main left out";
    Camera* first = MakeCamera({0, 0, 0}, 5);
    Camera* second = MakeCamera({0, 0, 0}, 5);
    // Both are enabled and marked main, so the order of creation decides.
    EXPECT_EQ(Camera::Main(eng), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(eng), second) << "expected a disabled camera left out";
    // The component itself stays enabled here; its inactive object alone must rule it out. `first`
    // is still disabled, so no camera is left.
    second->Object().SetActive(false);
    EXPECT_EQ(Camera::Main(eng), nullptr) << "expected a camera on an inactive object left out";
}

TEST_F(CameraTest, SpritesAreDrawnWhileEnabledAndVisible) {
    MakeCamera({0, 0, 0}, 5);
    auto sprite = [&](const std::string& name) {
        return game.CreateObject(name)->AddComponent<lf::SpriteRenderer>();
    };
    lf::SpriteRenderer* a = sprite("A");
    lf::SpriteRenderer* b = sprite("B");
    lf::SpriteRenderer* clear = sprite("Clear");
    // Alpha 0 here and the zero width below are two ways to be invisible while the component stays
    // enabled.
    clear->color.a = 0;
    lf::SpriteRenderer* flat = sprite("Flat");
    flat->size = {0, 1};
    game.RunFrames(1);
    EXPECT_EQ(game.Backend().QuadsLastFrame(), 2) << "expected only the visible sprites drawn";
    b->SetEnabled(false);
    game.RunFrames(1);
    EXPECT_EQ(game.Backend().QuadsLastFrame(), 1);
    a->Object().SetActive(false);
    game.RunFrames(1);
    EXPECT_EQ(game.Backend().QuadsLastFrame(), 0);
    // A and B have left the list, one through its component and one through its object. Clear and
    // Flat remain: being invisible skips the draw but does not unregister.
    EXPECT_EQ(game.Eng().Render().SpriteCount(), 2u) << "expected the invisible ones still registered";
}

}  // namespace

// Sprites leave the renderer's list at once however many there are; what is drawn keeps its order
// (sorting order, then the order in which each was enabled) through removals and returns.
TEST_F(CameraTest, DrawOrderHoldsThroughRemovalsAndReturns) {
    MakeCamera({0, 0, 0}, 5);
    // Set before the first frame, because `drawn` reads the quads themselves and not just their
    // count.
    game.Backend().KeepQuads(true);
    std::vector<lf::SpriteRenderer*> sprites;
    for (int i = 0; i < 6; ++i) {
        lf::SpriteRenderer* s = game.CreateObject("S" + std::to_string(i))->AddComponent<lf::SpriteRenderer>();
        s->color = {static_cast<float>(i) / 10, 1, 1, 1};  // the red channel tells them apart
        s->sortingOrder = i % 2;  // S0, S2, S4 first, then S1, S3, S5
        sprites.push_back(s);
    }
    auto drawn = [&] {
        game.RunFrames(1);
        std::string order;
        // Adding 0.5 before the cast rounds to the nearest index, so a float product just under 3
        // still reads as S3. Each name is followed by a space, hence the trailing space in the
        // expected strings.
        for (const lf::Quad& q : game.Backend().KeptQuadsLastFrame())
            order += "S" + std::to_string(static_cast<int>(q.color.r * 10 + 0.5f)) + " ";
        return order;
    };
    struct Case {
        const char* name;
        std::vector<int> off, on;  // disabled, then enabled again, in these orders
        const char* expected;
    };
    const Case cases[] = {
        {"all enabled", {}, {}, "S0 S2 S4 S1 S3 S5 "},
        {"the first and a middle one gone", {0, 3}, {}, "S2 S4 S1 S5 "},
        {"the last one gone", {5}, {}, "S0 S2 S4 S1 S3 "},
        {"gone and back: drawn after the others of its order", {0, 3}, {3, 0}, "S2 S4 S0 S1 S5 S3 "},
        {"all gone but one", {0, 1, 2, 3, 5}, {}, "S4 "},
        {"all gone, back in another order", {0, 1, 2, 3, 4, 5}, {5, 4, 3, 2, 1, 0}, "S4 S2 S0 S5 S3 S1 "},
    };
    for (const Case& c : cases) {
        // Switching all off first makes the next loop a real enabling for each sprite, so no case
        // inherits the enable order left by the one before.
        for (lf::SpriteRenderer* s : sprites) s->SetEnabled(false);
        for (lf::SpriteRenderer* s : sprites) s->SetEnabled(true);  // enabled in creation order
        for (int i : c.off) sprites[static_cast<size_t>(i)]->SetEnabled(false);
        // For off {0, 3} and on {3, 0} the enable order becomes 1, 2, 4, 5, 3, 0. Sorting order 0
        // then gives S2 S4 S0 and sorting order 1 gives S1 S5 S3.
        for (int i : c.on) sprites[static_cast<size_t>(i)]->SetEnabled(true);
        const std::string got = drawn();
        EXPECT_EQ(got, c.expected) << c.name << ": expected " << c.expected << "drawn, got " << got;
        // Each index in `on` is also in `off`, so the count cannot pass 6: two off and two back
        // gives 6 - 2 + 2 = 6.
        EXPECT_EQ(game.Eng().Render().SpriteCount(), 6 - c.off.size() + c.on.size()) << c.name;
    }
}
