// The UI system's drawing and raycast: depth-first sibling order, root canvases by sorting
// order, the layer canvases of the panel manager, alpha groups that multiply and block, and
// canvases switched off as a whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/world.h"

#include "tests/engine/ui/ui_scene.h"

namespace lf {
namespace {

using test::ProbeGraphic;
using test::UIScene;
using Names = std::vector<std::string>;

// Builds small canvas trees with UIScene, then checks them in two ways. Drawing tests run a frame
// and read the scene's drawn list, to which the probes add their names as they are drawn, so it
// runs from bottom to top. Raycast tests ask HitNames, which lists the topmost object first. The
// drawn list grows across frames, so a test clears it before the frame it wants to compare. Join
// only turns name lists into text for failure messages.
std::string Join(const Names& names) {
    std::string s;
    // The separator goes in front of a name once there is text, so A and B give "[A, B]" and no
    // names give "[]".
    for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
    return "[" + s + "]";
}

TEST(UISystemDraw, DepthFirstInSiblingOrderAndRootsBySortingOrder) {
    UIScene ui;
    // Probe returns the graphic, while a parent has to be a GameObject, so the owning object is
    // taken for A1 to hang under.
    GameObject* a = &ui.Probe("A", ui.root, {0, 0, 100, 100})->Object();
    ui.Probe("A1", a, {0, 0, 10, 10});
    ui.Probe("B", ui.root, {0, 0, 100, 100});
    // A second root canvas enabled later but sorted below the first.
    GameObject* back = ui.MakeCanvas("Back", nullptr, true);
    // Z is created last yet must be drawn first: sorting order decides between root canvases,
    // sibling order only within one.
    back->GetComponent<Canvas>()->sortingOrder = -1;
    ui.Probe("Z", back, {0, 0, 10, 10});
    ui.game.RunFrames(1);
    EXPECT_EQ(ui.drawn, (Names{"Z", "A", "A1", "B"})) << "got " << Join(ui.drawn);

    // Moving a panel to the last place among its siblings puts it on top.
    ui.drawn.clear();
    // A1 moves along with its parent, so the expected order changes from A, A1, B to B, A, A1.
    a->GetTransform().SetAsLastSibling();
    ui.game.RunFrames(1);
    EXPECT_EQ(ui.drawn, (Names{"Z", "B", "A", "A1"})) << "got " << Join(ui.drawn);
}

TEST(UISystemDraw, GroupsMultiplyTheirAlphaIntoEverythingUnderThem) {
    UIScene ui;
    GameObject* outer = ui.Box("Outer", ui.root, {0, 0, 500, 500});
    GameObject* inner = ui.Box("Inner", outer, {0, 0, 500, 500});
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    outerGroup->alpha = 0.5f;
    innerGroup->alpha = 0.4f;
    // This probe shares its object with the inner group, which shows that a group applies to its
    // own object as well as to the children.
    ProbeGraphic* onInner = inner->AddComponent<ProbeGraphic>();
    ProbeGraphic* below = ui.Probe("Below", inner, {0, 0, 10, 10});
    ui.game.RunFrames(1);
    EXPECT_FLOAT_EQ(onInner->lastAlpha, 0.2f) << "expected the group on the same object to count";
    EXPECT_FLOAT_EQ(below->lastAlpha, 0.2f) << "expected 0.5 x 0.4";
    // The group alpha reaches DrawUI as a separate argument, so the colour must not have it
    // multiplied in.
    EXPECT_EQ(below->lastColor, Color::White()) << "expected the graphic's own colour left as it is";

    // With the inner factor of 0.4 gone, only the outer 0.5 is left.
    innerGroup->SetEnabled(false);
    ui.game.RunFrames(1);
    EXPECT_FLOAT_EQ(below->lastAlpha, 0.5f) << "expected a disabled group to have no effect";

    outerGroup->alpha = 0;
    // lastAlpha keeps its old value when nothing is drawn, so the draw count is what can show the
    // absence of a draw.
    int drawsBefore = below->draws;
    ui.game.RunFrames(1);
    EXPECT_EQ(below->draws, drawsBefore) << "expected nothing drawn under a group at alpha 0";
}

// Each root canvas keeps what it draws from one frame to the next; every change of its tree
// shows on the next frame. Canvas { S (a canvas) { S1 }, A { A1, A2 }, B }, drawn once before
// each change.
TEST(UISystemDraw, WhatACanvasKeepsToDrawFollowsEveryChangeOfItsTree) {
    // Members are initialised in the order they are declared, so ui must come first and each
    // parent before its children. The same order sets the siblings under the root, S, A, B, on
    // which the expected lists below rest.
    struct Tree {
        UIScene ui;
        GameObject* s = ui.MakeCanvas("S", ui.root);
        ProbeGraphic* s1 = ui.Probe("S1", s, {0, 0, 10, 10});
        ProbeGraphic* a = ui.Probe("A", ui.root, {0, 0, 100, 100});
        ProbeGraphic* a1 = ui.Probe("A1", &a->Object(), {0, 0, 10, 10});
        ProbeGraphic* a2 = ui.Probe("A2", &a->Object(), {0, 0, 10, 10});
        ProbeGraphic* b = ui.Probe("B", ui.root, {0, 0, 100, 100});
        World& GetWorld() { return ui.game.GetWorld(); }
    };
    // Each case pairs one change with the full draw order expected on the next frame. Fading A's
    // group removes A itself together with A1 and A2, since the group sits on A's own object.
    const struct {
        const char* name;
        std::function<void(Tree&)> change;
        Names drawn;
    } cases[] = {
        {"nothing", [](Tree&) {}, {"S1", "A", "A1", "A2", "B"}},
        {"A2 put first", [](Tree& t) { t.a2->GetTransform().SetAsFirstSibling(); }, {"S1", "A", "A2", "A1", "B"}},
        {"B deactivated", [](Tree& t) { t.b->Object().SetActive(false); }, {"S1", "A", "A1", "A2"}},
        {"A1's graphic disabled", [](Tree& t) { t.a1->SetEnabled(false); }, {"S1", "A", "A2", "B"}},
        {"A1's graphic destroyed", [](Tree& t) { t.GetWorld().Destroy(t.a1); }, {"S1", "A", "A2", "B"}},
        {"A destroyed", [](Tree& t) { t.GetWorld().Destroy(&t.a->Object()); }, {"S1", "B"}},
        {"C added under A", [](Tree& t) { t.ui.Probe("C", &t.a->Object(), {0, 0, 10, 10}); },
         {"S1", "A", "A1", "A2", "C", "B"}},
        {"A1 moved under B", [](Tree& t) { t.a1->GetTransform().SetParent(&t.b->GetTransform()); },
         {"S1", "A", "A2", "B", "A1"}},
        {"S switched off", [](Tree& t) { t.s->GetComponent<Canvas>()->SetEnabled(false); }, {"A", "A1", "A2", "B"}},
        {"S made a root canvas of its own (drawn in its own turn, after)",
         [](Tree& t) { t.s->GetComponent<Canvas>()->SetRoot(true); }, {"A", "A1", "A2", "B", "S1"}},
        {"A's group faded out", [](Tree& t) { t.a->Object().AddComponent<CanvasGroup>()->alpha = 0; }, {"S1", "B"}},
    };
    for (const auto& c : cases) {
        // A fresh tree for each case keeps one change from carrying over into the next.
        Tree tree;
        // This frame comes before the change so that the canvas already holds something to draw;
        // without it, the case would test only a first build.
        tree.ui.game.RunFrames(1);
        c.change(tree);
        // Drops the names from the first frame, leaving only what the frame after the change
        // draws.
        tree.ui.drawn.clear();
        tree.ui.game.RunFrames(1);
        EXPECT_EQ(tree.ui.drawn, c.drawn) << c.name << ": expected " << Join(c.drawn) << ", got " << Join(tree.ui.drawn);
    }
}

// A group's alpha is read as it is each frame, with nothing else changed.
TEST(UISystemDraw, AGroupFadingInAndOutNeedsNoOtherChange) {
    UIScene ui;
    GameObject* panel = ui.Box("Panel", ui.root, {0, 0, 500, 500});
    auto* group = panel->AddComponent<CanvasGroup>();
    ProbeGraphic* inside = ui.Probe("Inside", panel, {0, 0, 10, 10});
    ui.game.RunFrames(1);
    // The values pass through 0 and come back, so a panel skipped while transparent must be drawn
    // again without any change to the tree.
    for (float alpha : {0.25f, 0.0f, 0.75f}) {
        group->alpha = alpha;
        const int draws = inside->draws;
        ui.game.RunFrames(1);
        const int expected = alpha > 0 ? 1 : 0;
        EXPECT_EQ(inside->draws - draws, expected)
            << "at alpha " << alpha << ": expected " << expected << " draw, got " << inside->draws - draws;
        // At 0 there is no draw, and lastAlpha would still hold the 0.25 of the step before.
        if (alpha > 0) {
            EXPECT_FLOAT_EQ(inside->lastAlpha, alpha) << "expected " << alpha << ", got " << inside->lastAlpha;
        }
    }
}

TEST(UISystemRaycast, TopMostFirstLaterSiblingsAndChildrenOnTop) {
    UIScene ui;
    ui.Probe("Back", ui.root, {0, 0, 400, 400});
    GameObject* front = ui.Box("Front", ui.root, {100, 100, 400, 400});
    front->AddComponent<ProbeGraphic>();
    ui.Probe("Child", front, {0, 0, 50, 50});  // canvas {100, 100, 50, 50}
    // Covers the whole canvas as the last sibling, so it would head every hit list below if
    // raycastTarget were ignored.
    ui.Probe("Silent", ui.root, {0, 0, 1080, 1920})->raycastTarget = false;

    // Child spans 100 to 150 on both axes, Front 100 to 500 and Back 0 to 400, so this point lies
    // in all three.
    EXPECT_EQ(ui.HitNames({120, 120}), (Names{"Child", "Front", "Back"})) << "got " << Join(ui.HitNames({120, 120}));
    EXPECT_EQ(ui.HitNames({50, 50}), (Names{"Back"}));
    EXPECT_EQ(ui.HitNames({1000, 1900}), Names{}) << "expected no hit on a graphic that is not a raycast target";
    // 300 is past Child's edge at 150 but inside both Front and Back, and Front is the later
    // sibling.
    EXPECT_EQ(ui.UI().TopHit(ui.Screen({300, 300}))->Name(), "Front");

    // Child lies under Front and goes with it. No frame is run in between, so the raycast must see
    // the change at once.
    front->SetActive(false);
    EXPECT_EQ(ui.HitNames({120, 120}), (Names{"Back"})) << "expected inactive objects left out";
    front->SetActive(true);
    // Only the graphic is disabled here, not the object, so Child can still be hit.
    front->GetComponent<ProbeGraphic>()->SetEnabled(false);
    EXPECT_EQ(ui.HitNames({120, 120}), (Names{"Child", "Back"})) << "expected a disabled graphic left out";
}

// The panel manager's layout: screens, popups, notifications and loading as sub-canvases in
// that sibling order under one root.
TEST(UISystemRaycast, PopupLayerIsAboveTheScreenLayerAndHidingItUncoversTheScreen) {
    UIScene ui;
    GameObject* layerScreen = ui.MakeCanvas("LayerScreen", ui.root);
    GameObject* layerPopup = ui.MakeCanvas("LayerPopup", ui.root);
    ui.MakeCanvas("LayerNotify", ui.root);
    ui.MakeCanvas("LayerLoading", ui.root);
    // The popup is created first, the screen later: the layers still decide the order.
    ui.Probe("Popup", layerPopup, {200, 200, 400, 400});
    // Fills the canvas and is created after the popup, so ordering by creation would wrongly put
    // it on top.
    ui.Probe("Screen", layerScreen, {0, 0, 1080, 1920});

    EXPECT_EQ(ui.HitNames({300, 300}), (Names{"Popup", "Screen"})) << "got " << Join(ui.HitNames({300, 300}));
    ui.game.RunFrames(1);
    // The same two names as in the hit list, reversed: drawing goes from bottom to top, hits from
    // top to bottom.
    EXPECT_EQ(ui.drawn, (Names{"Screen", "Popup"})) << "got " << Join(ui.drawn);

    // Switches off the canvas component while its object stays active; the popup under it must
    // still vanish from drawing and raycasts.
    layerPopup->GetComponent<Canvas>()->SetEnabled(false);
    ui.drawn.clear();
    ui.game.RunFrames(1);
    EXPECT_EQ(ui.drawn, (Names{"Screen"})) << "expected a disabled canvas not drawn, got " << Join(ui.drawn);
    EXPECT_EQ(ui.HitNames({300, 300}), (Names{"Screen"})) << "expected a disabled canvas not hit";
    // Screen still lies under the point and its object is on the UI layer, so the answer turns
    // false only once its canvas is off too.
    EXPECT_TRUE(ui.UI().HasElementOnLayer(ui.Screen({300, 300}), Layers::UI));

    layerScreen->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_FALSE(ui.UI().HasElementOnLayer(ui.Screen({300, 300}), Layers::UI)) << "expected nothing left to hit";
}

TEST(UISystemRaycast, DisabledRootCanvasIsNeitherDrawnNorHit) {
    UIScene ui;
    ui.Box("Plain", ui.root, {0, 0, 100, 100})->AddComponent<Image>();
    ui.game.RunFrames(1);
    // Establishes that the image does produce one quad, so that the 0 below can be put down to the
    // disabled canvas.
    ASSERT_EQ(ui.game.Backend().QuadsLastFrame(), 1);
    ui.root->GetComponent<Canvas>()->SetEnabled(false);
    ui.game.RunFrames(1);
    EXPECT_EQ(ui.game.Backend().QuadsLastFrame(), 0) << "expected nothing drawn from a disabled root canvas";
    EXPECT_EQ(ui.HitNames({50, 50}), Names{});
}

TEST(UISystemRaycast, GroupsAtAlphaZeroOrNotBlockingLetTouchesThrough) {
    UIScene ui;
    ui.Probe("Back", ui.root, {0, 0, 500, 500});
    GameObject* panel = ui.Box("Panel", ui.root, {0, 0, 500, 500});
    panel->AddComponent<ProbeGraphic>();
    ui.Probe("Inside", panel, {0, 0, 100, 100});
    auto* group = panel->AddComponent<CanvasGroup>();
    // Checks the group as first added, before any field is set: it lets its own panel and the
    // child be hit.
    ASSERT_EQ(ui.HitNames({50, 50}), (Names{"Inside", "Panel", "Back"}));

    // Either condition alone takes Panel and Inside out of the hits: alpha 0 even while blocking,
    // or not blocking even at alpha 1. Back is a sibling outside the group, so it stays in every
    // list.
    const struct {
        const char* name;
        float alpha;
        bool blocks;
        Names hits;
    } cases[] = {
        {"half transparent, blocking", 0.5f, true, {"Inside", "Panel", "Back"}},
        {"transparent", 0, true, {"Back"}},
        {"not blocking raycasts", 1, false, {"Back"}},
    };
    for (const auto& c : cases) {
        // Both fields are written for each case, so nothing is left over from the one before.
        group->alpha = c.alpha;
        group->blocksRaycasts = c.blocks;
        Names got = ui.HitNames({50, 50});
        EXPECT_EQ(got, c.hits) << c.name << ": expected " << Join(c.hits) << ", got " << Join(got);
    }
}

}  // namespace
}  // namespace lf
