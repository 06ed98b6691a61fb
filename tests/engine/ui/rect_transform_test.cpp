// Layout of UI rectangles: anchors, pivots, stretched anchors, anchored positions and scales
// that multiply down the tree, on the 1080 x 1920 canvas (origin bottom-left, y up).
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/ui/ui_scene.h"

namespace lf {

namespace {

using test::Near;
using test::RectText;
using test::UIScene;

// One row is a full set of layout inputs and the world rectangle it should give. `expected` is x,
// y, width, height in canvas pixels, with x and y at the bottom-left corner.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    UIRect expected;
};

// The size is the anchor box plus the size delta, and the pivot sits at the matching point of the
// anchor box, moved by the position. For the top bar, the anchors span 1080 x 0, so the size is
// 1080 x 200. Its pivot lands at (540, 1920 - 10), and taking off half the width and the whole
// height gives (0, 1710).
TEST(RectTransformLayout, AnchorsPivotAndPositionInTheRootCanvas) {
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, {490, 910, 100, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {970, 1850, 100, 50}},
        {"pivot top-left at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {200, 100}, {0, 0}, {540, 860, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -100}, {0, 0}, {20, 50, 1040, 1820}},
        {"top bar stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {0, -10}, {0, 1710, 1080, 200}},
        {"stretched, moved up one screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 1920}, {0, 1920, 1080, 1920}},
        {"stretched, moved left one screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-1080, 0}, {-1080, 0, 1080, 1920}},
    };
    UIScene ui;
    for (const LayoutCase& c : cases) {
        // Objects from earlier rows stay in the scene as siblings. That does not disturb later
        // rows, since each one is laid out against the root alone.
        GameObject* o = ui.game.CreateObject(c.name, &ui.root->GetTransform());
        auto* r = o->AddComponent<RectTransform>();
        r->SetAnchorMin(c.anchorMin);
        r->SetAnchorMax(c.anchorMax);
        r->SetPivot(c.pivot);
        r->SetSizeDelta(c.sizeDelta);
        r->SetAnchoredPosition(c.position);
        UIRect got = r->WorldRect();
        EXPECT_TRUE(Near(got, c.expected)) << c.name << ": expected " << RectText(c.expected) << ", got " << RectText(got);
        EXPECT_EQ(r->AnchoredPosition(), c.position) << c.name;
        // This holds for corner and stretched anchors as well as centred ones, so the local
        // position is counted from the anchors and not from the parent's pivot.
        EXPECT_EQ(o->GetTransform().LocalPosition().x, c.position.x) << c.name << ": the anchored position is the local position";
    }
}

// The parent's 200 x 200 doubles about (540, 960), so its corner goes to (340, 760). The child's
// offset of 10 doubles too, giving 340 + 20 = 360. The grandchild is centred on the child's centre
// (410, 830) at its plain size of 20, which puts its corner at (400, 820).
TEST(RectTransformLayout, ScalesMultiplyDownTheTreeAboutEachPivot) {
    UIScene ui;
    GameObject* parent = ui.game.CreateObject("Parent", &ui.root->GetTransform());
    auto* p = parent->AddComponent<RectTransform>();
    p->SetSizeDelta({200, 200});  // centred, pivot in the middle
    parent->GetTransform().SetLocalScale({2, 2, 1});

    GameObject* child = ui.Box("Child", parent, {10, 10, 50, 50});
    GameObject* grandchild = ui.game.CreateObject("Grandchild", &child->GetTransform());
    auto* g = grandchild->AddComponent<RectTransform>();
    g->SetSizeDelta({20, 20});
    // Halving here cancels the parent's doubling, so a scale that was dropped or applied twice on
    // the way down would show in the grandchild's size.
    grandchild->GetTransform().SetLocalScale({0.5f, 0.5f, 1});

    const struct {
        const char* name;
        RectTransform* rect;
        UIRect expected;
    } cases[] = {
        {"parent, scaled 2 about its centre", p, {340, 760, 400, 400}},
        {"child, inside the scaled parent", child->GetComponent<RectTransform>(), {360, 780, 100, 100}},
        {"grandchild, 2 x 0.5 = 1", g, {400, 820, 20, 20}},
    };
    for (const auto& c : cases) {
        UIRect got = c.rect->WorldRect();
        EXPECT_TRUE(Near(got, c.expected)) << c.name << ": expected " << RectText(c.expected) << ", got " << RectText(got);
    }
    EXPECT_EQ(child->GetComponent<RectTransform>()->Size(), Vec2(50, 50)) << "expected the size before scaling";

    // A pivot at the bottom-left keeps that corner in place when scaled.
    p->SetPivot({0, 0});
    // The pivot point itself stays at the anchor point (540, 960). With the pivot now in the
    // corner, the doubled box grows only right and up from there.
    UIRect got = p->WorldRect();
    EXPECT_TRUE(Near(got, {540, 960, 400, 400})) << "expected {540, 960, 400, 400}, got " << RectText(got);
}

TEST(RectTransformLayout, SetSizeWorksWhateverTheAnchors) {
    UIScene ui;
    GameObject* o = ui.game.CreateObject("Stretched", &ui.root->GetTransform());
    auto* r = o->AddComponent<RectTransform>();
    r->SetAnchorMin({0, 0});
    // The anchor box is the full width and half the height, 1080 x 960. SetSize therefore has to
    // store a negative size delta, (-580, -660), to reach 500 x 300.
    r->SetAnchorMax({1, 0.5f});
    r->SetSize({500, 300});
    EXPECT_EQ(r->Size(), Vec2(500, 300));
    EXPECT_EQ(r->SizeDelta(), Vec2(500 - 1080, 300 - 960)) << "expected the size less the anchor box";
    r->SetWidth(200);
    EXPECT_EQ(r->Size(), Vec2(200, 300)) << "expected SetWidth to keep the height";
}

TEST(RectTransformLayout, RootCanvasIsTheWholeViewWhateverItsSettings) {
    UIScene ui;
    auto* r = ui.root->GetComponent<RectTransform>();
    // Each of these three settings would move or resize an ordinary element; the root has to
    // ignore them, because the whole tree is laid out from its rectangle.
    r->SetSizeDelta({5, 5});
    r->SetAnchoredPosition({300, 300});
    ui.root->GetTransform().SetLocalScale({3, 3, 1});
    EXPECT_EQ(r->WorldRect(), (UIRect{0, 0, 1080, 1920}));
    EXPECT_EQ(r->Size(), Vec2(1080, 1920));
    // An element directly under a non-UI object lays out in the whole view as well.
    GameObject* loose = ui.game.CreateObject("Loose");
    // The parent has no RectTransform to supply a rectangle, so the box's own numbers come out
    // unchanged as world coordinates.
    GameObject* e = ui.Box("E", loose, {1, 2, 3, 4});
    EXPECT_EQ(e->GetComponent<RectTransform>()->WorldRect(), (UIRect{1, 2, 3, 4}));
}

TEST(RectTransformLayout, ScreenPointOfIsTheCentreInScreenPixels) {
    UIScene ui;
    GameObject* o = ui.Box("B", ui.root, {100, 200, 50, 50});
    // The box's centre is (125, 225) with y up, and 1920 - 225 = 1695 with y down. ScreenToCanvas
    // must undo exactly this flip, which the last check shows.
    Vec2 p = ui.UI().ScreenPointOf(*o->GetComponent<RectTransform>());
    EXPECT_EQ(p, Vec2(125, 1920 - 225)) << "expected (125, 1695) with y down, got (" << p.x << ", " << p.y << ")";
    EXPECT_EQ(ui.UI().ScreenToCanvas(p), Vec2(125, 225));
}

}  // namespace
}  // namespace lf
