// Scroll views: a drag moves the content with the pointer and never past its ends, a drag lets
// go of the button it began on, and nothing under the view is pressed or drawn outside its
// viewport (upright quads and triangles cut at its edges).
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_draw_context.h"
#include "tests/engine/ui/ui_scene.h"

namespace lf {
namespace {

using Kind = PlatformEvent::Kind;
using test::UIScene;

// A list of 12 rows of 100 px in a viewport 400 px tall that shows four of them: rows 0 to 3
// at first, row 0 at the top. The viewport's own image takes the drags between rows.
class ScrollRectTest : public ::testing::Test {
protected:
    static constexpr UIRect kView{100, 400, 600, 400};
    static constexpr int kRows = 12;

    UIScene ui;
    GameObject* list = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<int> clicks = std::vector<int>(kRows, 0);

    void SetUp() override {
        list = ui.Box("List", ui.root, kView);
        list->AddComponent<Image>();
        GameObject* c = ui.Box("Content", list, {0, kView.h - kRows * 100.0f, kView.w, kRows * 100.0f});
        content = c->GetComponent<RectTransform>();
        for (int i = 0; i < kRows; ++i)
            ui.ButtonBox("row" + std::to_string(i), c, {0, (kRows - 1 - i) * 100.0f, kView.w, 100}, &clicks[i]);
        scroll = list->AddComponent<ScrollRect>();
        scroll->content = content;
    }

    // How far the content has been scrolled up from its start, canvas pixels.
    float Scrolled() const { return content->WorldRect().y - (kView.y + kView.h - kRows * 100.0f); }
    // The centre of row i where it is now.
    Vec2 RowCentre(int i) {
        return list->GetTransform().Find("Content/row" + std::to_string(i))->Object().GetComponent<RectTransform>()
            ->WorldRect().Center();
    }
    // Down at `from`, one move a frame through `through`, up at the last.
    void Drag(Vec2 from, const std::vector<Vec2>& through) {
        ui.Push(Kind::PointerDown, from);
        ui.game.RunFrames(1);
        for (Vec2 p : through) {
            ui.Push(Kind::PointerMove, p);
            ui.game.RunFrames(1);
        }
        ui.Push(Kind::PointerUp, through.empty() ? from : through.back());
        ui.game.RunFrames(1);
    }
};

TEST_F(ScrollRectTest, ADragMovesTheContentWithThePointerAndStopsAtBothEnds) {
    // The content can scroll 800 px up (rows 8 to 11 in view) and not at all down from its start.
    const struct {
        const char* name;
        float dy;        // the pointer's move up (negative: down), in steps over a few frames
        float scrolled;  // where the content is afterwards
    } cases[] = {
        {"up by 250", 250, 250},
        {"down by 100", -100, 150},
        {"far up: held at the bottom end", 3000, 800},
        {"far down: held at the top end", -3000, 0},
        {"down from the top: stays", -200, 0},
    };
    for (const auto& c : cases) {
        const Vec2 from{400, c.dy > 0 ? 450.0f : 750.0f};
        std::vector<Vec2> through;
        for (int i = 1; i <= 5; ++i) through.push_back({400, from.y + c.dy * static_cast<float>(i) / 5});
        Drag(from, through);
        EXPECT_NEAR(Scrolled(), c.scrolled, 0.01f) << c.name << ": expected " << c.scrolled << ", got " << Scrolled();
    }

    // During a drag the content follows the pointer from the press, back from past an end too.
    ui.Push(Kind::PointerDown, {400, 450});
    ui.game.RunFrames(1);
    const float path[][2] = {{550, 100}, {2000, 800}, {900, 450}, {450, 0}};  // pointer y, expected
    for (const auto& step : path) {
        ui.Push(Kind::PointerMove, {400, step[0]});
        ui.game.RunFrames(1);
        EXPECT_NEAR(Scrolled(), step[1], 0.01f)
            << "pointer at " << step[0] << ": expected " << step[1] << ", got " << Scrolled();
    }
    ui.Push(Kind::PointerUp, {400, 450});
    ui.game.RunFrames(1);
}

TEST_F(ScrollRectTest, ADragLetsGoOfTheButtonItBeganOnAShortWobbleDoesNot) {
    const Vec2 row1 = RowCentre(1);
    const struct {
        const char* name;
        std::vector<Vec2> through;
        int clicks;
        float scrolled;
    } cases[] = {
        {"still", {}, 1, 0},
        {"a wobble within the threshold", {row1 + Vec2{12, 10}, row1}, 1, 0},
        {"past the threshold and back", {row1 + Vec2{0, 30}, row1}, 0, 0},
        {"sideways past the threshold", {row1 + Vec2{40, 0}}, 0, 0},
        {"up and away in one move", {row1 + Vec2{0, 200}}, 0, 200},
    };
    for (const auto& c : cases) {
        scroll->ScrollBy(-5000);  // back to the top
        clicks[1] = 0;
        Drag(row1, c.through);
        EXPECT_EQ(clicks[1], c.clicks) << c.name << ": expected " << c.clicks << " click(s), got " << clicks[1];
        EXPECT_NEAR(Scrolled(), c.scrolled, 0.01f) << c.name << ": expected " << c.scrolled << ", got " << Scrolled();
    }

    // Once the press is a drag, the button no longer shows as pressed.
    scroll->ScrollBy(-5000);
    Button* button = ui.UI().ButtonAt(ui.Screen(row1));
    ui.Push(Kind::PointerDown, row1);
    ui.game.RunFrames(1);
    EXPECT_TRUE(button && button->IsPressed()) << "expected row1 pressed on the down";
    ui.Push(Kind::PointerMove, row1 + Vec2{0, 25});
    ui.game.RunFrames(1);
    EXPECT_FALSE(button->IsPressed()) << "expected the press let go once it became a drag";
    EXPECT_EQ(ui.UI().DraggedScrollRect(), scroll);
    ui.Push(Kind::PointerUp, row1);
    ui.game.RunFrames(1);
    EXPECT_EQ(ui.UI().DraggedScrollRect(), nullptr);
}

TEST_F(ScrollRectTest, NothingOutsideTheViewportIsPressedOrDrawn) {
    // Row 6 lies below the viewport, over empty canvas.
    const Vec2 row6 = RowCentre(6);
    ASSERT_FALSE(kView.Contains(row6));
    ui.Tap(row6);
    EXPECT_EQ(clicks[6], 0) << "expected no click on a row outside the viewport";
    EXPECT_TRUE(ui.HitNames(row6).empty()) << "expected nothing hit outside the viewport";
    EXPECT_EQ(ui.UI().ScrollRectAt(ui.Screen(row6)), nullptr) << "expected no drag from outside the viewport";

    // Four rows and the viewport's image are drawn; row 4 once scrolled half into view too.
    ui.game.RunFrames(1);
    EXPECT_EQ(ui.game.Backend().QuadsLastFrame(), 5);
    scroll->ScrollBy(50);
    ui.game.RunFrames(1);
    EXPECT_EQ(ui.game.Backend().QuadsLastFrame(), 6);

    // Scrolled into view, it is pressed like any other.
    scroll->ScrollBy(scroll->OffsetToShow({0, RowCentre(6).y - 50, 10, 100}));
    EXPECT_NEAR(RowCentre(6).y, kView.Center().y, 0.01f) << "expected row 6 brought to the middle of the viewport";
    ui.Tap(RowCentre(6));
    EXPECT_EQ(clicks[6], 1);
}

// A back-end that keeps what it was asked to draw.
class DrawLog : public HeadlessBackend {
public:
    std::vector<Quad> quads;
    std::vector<Vertex> vertices;
    void Draw(const Quad& q) override { quads.push_back(q); }
    void DrawTriangles(TextureId, const Vertex* v, int count, BlendMode) override {
        vertices.insert(vertices.end(), v, v + count);
    }
};

TEST(UIDrawClip, QuadsAreCutAtTheClipWithTheirTextureAndTrianglesKeepOnlyTheirInside) {
    DrawLog backend;
    const std::vector<uint8_t> pixels(200 * 100 * 4, 255);
    const TextureId texture = backend.CreateTexture(200, 100, pixels.data());
    ASSERT_NE(texture, 0u);
    UIDrawContext ctx(backend, {1080, 1920}, 1);
    const UIRect clip{100, 100, 200, 200};
    ctx.SetClip(&clip);

    // Its lower half shows: the lower half of the texture (whose rows run down the canvas).
    ctx.DrawRect({100, 200, 200, 200}, texture, 0, 0, 0, 0, Color::White());
    ASSERT_EQ(backend.quads.size(), 1u);
    const Quad q = backend.quads[0];
    EXPECT_TRUE(q.center == (Vec2{200, 1920 - 250}) && q.size == (Vec2{200, 100}))
        << "expected centre (200, 1670) size (200, 100), got (" << q.center.x << ", " << q.center.y << ") ("
        << q.size.x << ", " << q.size.y << ")";
    EXPECT_TRUE(q.srcX == 0 && q.srcY == 50 && q.srcW == 200 && q.srcH == 50)
        << "expected the region 0 50 200 50, got " << q.srcX << " " << q.srcY << " " << q.srcW << " " << q.srcH;
    // Left part cut from a region of the texture.
    ctx.DrawRect({50, 150, 100, 100}, texture, 100, 0, 100, 100, Color::White());
    ASSERT_EQ(backend.quads.size(), 2u);
    EXPECT_TRUE(backend.quads[1].srcX == 150 && backend.quads[1].srcW == 50)
        << "expected the region from 150, 50 wide, got from " << backend.quads[1].srcX << ", "
        << backend.quads[1].srcW << " wide";
    // Wholly outside, upright or turned: nothing.
    ctx.DrawRect({400, 100, 50, 50}, texture, 0, 0, 0, 0, Color::White());
    ctx.DrawRect({400, 100, 50, 50}, texture, 0, 0, 0, 0, Color::White(), 45);
    EXPECT_EQ(backend.quads.size(), 2u) << "expected nothing drawn outside the clip";

    // A triangle across the clip's right edge keeps its part inside: all corners within the
    // clip, covering the inside part's area (on the screen: clip x 100..300, y 1620..1820).
    const Vertex tri[3] = {{{200, 1700}, {0, 0}, Color::White()},
                           {{400, 1700}, {1, 0}, Color::White()},
                           {{200, 1800}, {0, 1}, Color::White()}};
    ctx.DrawTriangles(texture, tri, 3);
    ASSERT_EQ(backend.vertices.size() % 3, 0u);
    float area = 0;
    for (size_t i = 0; i < backend.vertices.size(); i += 3) {
        const Vec2 a = backend.vertices[i].position, b = backend.vertices[i + 1].position,
                   c = backend.vertices[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        for (const Vec2 p : {a, b, c})
            EXPECT_TRUE(p.x >= 100 - 1e-3f && p.x <= 300 + 1e-3f && p.y >= 1620 - 1e-3f && p.y <= 1820 + 1e-3f)
                << "expected a corner inside the clip, got (" << p.x << ", " << p.y << ")";
    }
    // The triangle's area left of x = 300: all of it but the corner triangle 100 wide, 50 tall.
    EXPECT_NEAR(area, 10000 - 2500, 0.5f) << "expected 7500 square pixels, got " << area;
}

}  // namespace
}  // namespace lf
