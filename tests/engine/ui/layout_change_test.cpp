// Rect transforms keep their rectangles until something that lays them out changes: each change
// moves what is under it and nothing else, lays out again only the changed element's subtree,
// and leaves every rectangle as a fresh copy of its element works it out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/world.h"
#include "tests/engine/ui/ui_scene.h"

namespace lf {
namespace {

using test::Near;
using test::RectText;
using test::UIScene;

// Canvas { Panel { Row { Label, Icon }, Side, Sub (a canvas) { Badge } }, Other, Holder (no
// rectangle) { Loose } }.
struct Tree {
    UIScene ui;
    GameObject* panel = ui.Box("Panel", ui.root, {100, 200, 600, 800});
    GameObject* row = ui.Box("Row", panel, {50, 500, 400, 100});
    GameObject* label = ui.Box("Label", row, {10, 10, 100, 50});
    GameObject* icon = Corner("Icon", row);
    GameObject* side = ui.Box("Side", panel, {450, 50, 100, 300});
    GameObject* sub = ui.MakeCanvas("Sub", panel);
    GameObject* badge = ui.Box("Badge", sub, {0, 0, 60, 60});
    GameObject* other = ui.Box("Other", ui.root, {800, 100, 200, 200});
    GameObject* holder = ui.game.CreateObject("Holder", &ui.root->GetTransform());
    GameObject* loose = ui.Box("Loose", holder, {20, 30, 40, 50});

    std::vector<GameObject*> Measured() const { return {panel, row, label, icon, side, sub, badge, other, loose}; }
    static RectTransform& Rect(GameObject* o) { return *o->GetComponent<RectTransform>(); }

    // In the top-right corner of its parent, 40 x 40, 5 in from each edge.
    GameObject* Corner(const std::string& name, GameObject* parent) {
        GameObject* o = ui.game.CreateObject(name, &parent->GetTransform());
        auto* r = o->AddComponent<RectTransform>();
        r->SetAnchors({1, 1}, {1, 1});
        r->SetPivot({1, 1});
        r->SetSizeDelta({40, 40});
        r->SetAnchoredPosition({-5, -5});
        return o;
    }
};

std::string Names(const std::vector<GameObject*>& all, const std::function<bool(size_t)>& pick) {
    std::string s;
    for (size_t i = 0; i < all.size(); ++i) {
        if (pick(i)) s += (s.empty() ? "" : " ") + all[i]->Name();
    }
    return s;
}

TEST(LayoutChange, MovesWhatIsUnderItAndNothingElse) {
    const struct {
        const char* name;
        std::function<void(Tree&)> change;
        std::string moved;   // rectangles that come out different
        std::string relaid;  // rectangles worked out again
    } cases[] = {
        {"Row resized (Icon keeps to its corner)", [](Tree& t) { Tree::Rect(t.row).SetSizeDelta({300, 100}); },
         "Row Icon", "Row Label Icon"},
        {"Panel moved", [](Tree& t) { Tree::Rect(t.panel).SetAnchoredPosition({150, 200}); },
         "Panel Row Label Icon Side Sub Badge", "Panel Row Label Icon Side Sub Badge"},
        {"Row scaled about its corner", [](Tree& t) { t.row->GetTransform().SetLocalScale({2, 2, 1}); },
         "Row Label Icon", "Row Label Icon"},
        {"Label's pivot", [](Tree& t) { Tree::Rect(t.label).SetPivot({1, 1}); }, "Label", "Label"},
        {"Side's anchors", [](Tree& t) { Tree::Rect(t.side).SetAnchors({1, 0}, {1, 0}); }, "Side", "Side"},
        {"Row moved under Side", [](Tree& t) { t.row->GetTransform().SetParent(&t.side->GetTransform()); },
         "Row Label Icon", "Row Label Icon"},
        {"Holder made a UI element", [](Tree& t) { t.holder->AddComponent<RectTransform>(); }, "Loose", "Loose"},
        {"Sub made a root canvas", [](Tree& t) { t.sub->GetComponent<Canvas>()->SetRoot(true); }, "Sub Badge",
         "Sub Badge"},
        {"Panel turned (rotation lays nothing out)",
         [](Tree& t) { t.panel->GetTransform().SetLocalRotation(Quat::FromZ(30)); }, "", ""},
        {"Panel put where it is", [](Tree& t) { Tree::Rect(t.panel).SetAnchoredPosition({100, 200}); }, "", ""},
        {"Label given the size it has", [](Tree& t) { Tree::Rect(t.label).SetSizeDelta({100, 50}); }, "", ""},
    };
    for (const auto& c : cases) {
        Tree tree;
        const std::vector<GameObject*> all = tree.Measured();
        std::vector<UIRect> rects;
        std::vector<uint64_t> counts;
        for (GameObject* o : all) {
            rects.push_back(Tree::Rect(o).WorldRect());
            counts.push_back(Tree::Rect(o).LayoutCount());
        }
        c.change(tree);
        std::vector<UIRect> after;
        for (GameObject* o : all) after.push_back(Tree::Rect(o).WorldRect());

        const std::string moved = Names(all, [&](size_t i) { return !Near(rects[i], after[i], 1e-4f); });
        const std::string relaid = Names(all, [&](size_t i) { return Tree::Rect(all[i]).LayoutCount() != counts[i]; });
        EXPECT_EQ(moved, c.moved) << c.name << ": expected [" << c.moved << "] to move, got [" << moved << "]";
        EXPECT_EQ(relaid, c.relaid) << c.name << ": expected [" << c.relaid << "] laid out again, got [" << relaid
                                    << "]";

        // What was kept is what a fresh copy of each element, in the same place, works out.
        for (size_t i = 0; i < all.size(); ++i) {
            GameObject* copy = tree.ui.game.GetWorld().Instantiate(*all[i], all[i]->GetTransform().Parent());
            const UIRect fresh = Tree::Rect(copy).WorldRect();
            EXPECT_TRUE(Near(after[i], fresh)) << c.name << ", " << all[i]->Name() << ": expected "
                                               << RectText(fresh) << " as a fresh copy has it, got "
                                               << RectText(after[i]);
            tree.ui.game.GetWorld().DestroyImmediate(copy);
        }
    }
}

// Asking again without a change works nothing out, however deep the element.
TEST(LayoutChange, AskingAgainWithoutAChangeLaysNothingOut) {
    Tree tree;
    RectTransform& badge = Tree::Rect(tree.badge);
    badge.WorldRect();
    const uint64_t counts[] = {badge.LayoutCount(), Tree::Rect(tree.panel).LayoutCount()};
    tree.ui.game.RunFrames(3);
    badge.WorldRect();
    badge.LocalToCanvas({1, 1});
    badge.ParentRect();
    EXPECT_EQ(badge.LayoutCount(), counts[0]) << "expected Badge kept";
    EXPECT_EQ(Tree::Rect(tree.panel).LayoutCount(), counts[1]) << "expected Panel kept";
}

}  // namespace
}  // namespace lf
