// Transforms: world and local placement under parents that move, turn and scale; keeping the
// world place when re-parenting; sibling order; paths.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/object/world.h"
#include "tests/support/case_names.h"
#include "tests/support/headless_game.h"

namespace {

using lf::GameObject;
using lf::Quat;
using lf::Transform;
using lf::Vec3;

// Builds small trees of objects in a headless game, sets their transforms and compares what the
// getters report with places worked out by hand. No test here runs a frame, so each expectation
// needs a setter to show in the very next read, also on children of the changed object. Float
// results go through Near, since turns leave small rounding errors, and orders of children go
// through ChildNames as plain lists of names. Tests that make several changes build on the state
// the change before left, so their steps cannot be reordered freely.
constexpr float kTol = 1e-4f;

::testing::AssertionResult Near(Vec3 expected, Vec3 actual) {
    // Each axis is held to the tolerance by itself and a difference of exactly kTol passes. A NaN
    // on either side fails, since a comparison with NaN is false.
    if (std::fabs(expected.x - actual.x) <= kTol && std::fabs(expected.y - actual.y) <= kTol &&
        std::fabs(expected.z - actual.z) <= kTol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected (" << expected.x << ", " << expected.y << ", " << expected.z
                                         << "), got (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// Names stand in for the objects, so siblings compared this way need different names; two of the
// same name could swap places unnoticed.
std::vector<std::string> ChildNames(const Transform& t) {
    std::vector<std::string> names;
    for (const Transform* c : t.Children()) names.push_back(c->Object().Name());
    return names;
}

struct PlacementCase : lf::test::NamedCase {
    Vec3 parentPosition;
    float parentDegrees;
    Vec3 parentScale;
    Vec3 childLocal;
    Vec3 expectedWorld;
};

// The framework makes a new fixture for each case, so every case starts with its own game and no
// objects of another case.
class TransformPlacementTest : public ::testing::TestWithParam<PlacementCase> {
protected:
    lf::test::HeadlessGame game;
};

TEST_P(TransformPlacementTest, WorldAndLocalPositionAgree) {
    const PlacementCase& c = GetParam();
    GameObject* parent = game.CreateObject("Parent");
    GameObject* child = game.CreateObject("Child", &parent->GetTransform());
    Transform& p = parent->GetTransform();
    Transform& t = child->GetTransform();
    // The parent is placed after the child was attached, so the child's world position has to
    // follow later changes of its parent.
    p.SetLocalPosition(c.parentPosition);
    p.SetLocalRotation(Quat::FromZ(c.parentDegrees));
    p.SetLocalScale(c.parentScale);
    t.SetLocalPosition(c.childLocal);

    EXPECT_TRUE(Near(c.expectedWorld, t.Position())) << c.name << ": world position";
    EXPECT_TRUE(Near(c.expectedWorld, p.TransformPoint(c.childLocal))) << c.name << ": TransformPoint";
    // The inverse undoes the steps backwards. For "scale, turn and offset", {10, 2, 0} less the
    // offset is {0, 2, 0}, turned back {2, 0, 0}, and halved {1, 0, 0}. This divides by the scale,
    // so a case needs a scale without zeros.
    EXPECT_TRUE(Near(c.childLocal, p.InverseTransformPoint(c.expectedWorld))) << c.name << ": InverseTransformPoint";

    // Setting the world position lands there and moves the local position accordingly.
    Vec3 target = c.expectedWorld + Vec3{0.5f, -0.25f, 0};
    // The target differs from the current place, so a call without effect would fail. In the
    // "scale" case it is {2.5, 2.75, 0}, which makes the local x 2.5 / 2 = 1.25.
    t.SetPosition(target);
    EXPECT_TRUE(Near(target, t.Position())) << c.name << ": after SetPosition";
    EXPECT_TRUE(Near(p.InverseTransformPoint(target), t.LocalPosition())) << c.name << ": local after SetPosition";

    // World rotation composes with the parent's.
    t.SetLocalRotation(Quat::FromZ(30));
    // The sum is compared unwrapped: the half turn expects 180 + 30 = 210, not -150. Scale must
    // not enter either, so the mirrored parent still gives 30.
    EXPECT_NEAR(t.Rotation().ZDegrees(), c.parentDegrees + 30, 1e-2) << c.name << ": world rotation";
    // The angle given is a world angle: under the parent turned by 90 degrees, the local turn has
    // to become -135 for the world to show -45.
    t.SetRotation(Quat::FromZ(-45));
    EXPECT_NEAR(t.Rotation().ZDegrees(), -45, 1e-2) << c.name << ": after SetRotation";
}

// Scale comes first, then the turn, then the offset. In the last case {1, 2, 0} scales to {2, 1,
// 0}, the half turn makes it {-2, -1, 0}, and adding {-3, 1, 0} gives {-5, 0, 0}. Uneven scales
// show a wrong order or swapped axes.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformPlacementTest,
    ::testing::Values(PlacementCase{"offset", {1, 2, 0}, 0, {1, 1, 1}, {3, 4, 0}, {4, 6, 0}},
                      PlacementCase{"scale", {0, 0, 0}, 0, {2, 3, 1}, {1, 1, 0}, {2, 3, 0}},
                      PlacementCase{"quarter turn", {0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
                      PlacementCase{"scale, turn and offset", {10, 0, 0}, 90, {2, 2, 1}, {1, 0, 0}, {10, 2, 0}},
                      PlacementCase{"mirrored", {0, 0, 0}, 0, {-1, 1, 1}, {1, 0.5f, 0}, {-1, 0.5f, 0}},
                      PlacementCase{"half turn, uneven scale", {-3, 1, 0}, 180, {2, 0.5f, 1}, {1, 2, 0}, {-5, 0, 0}}),
    lf::test::CaseName{});

class TransformTest : public ::testing::Test {
protected:
    lf::test::HeadlessGame game;
};

// C's local {1, 0, 0} doubles to {2, 0, 0} in P, moves to {3, 0, 0} in G, and G's quarter turn
// takes it to {0, 3, 0}. P's own scale does not move P itself, which stays one unit from G.
TEST_F(TransformTest, GrandparentsComposeInOrder) {
    GameObject* g = game.CreateObject("G");
    GameObject* p = game.CreateObject("P", &g->GetTransform());
    GameObject* c = game.CreateObject("C", &p->GetTransform());
    g->GetTransform().SetLocalRotation(Quat::FromZ(90));
    p->GetTransform().SetLocalPosition({1, 0, 0});
    p->GetTransform().SetLocalScale({2, 2, 1});
    c->GetTransform().SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(Near({0, 1, 0}, p->GetTransform().Position()));
    EXPECT_TRUE(Near({0, 3, 0}, c->GetTransform().Position())) << "child 1 unit right of a parent scaled 2";
    EXPECT_TRUE(Near({2, 2, 1}, c->GetTransform().LossyScale()));
    // Up is a direction: the scale of 2 above C must not lengthen it.
    EXPECT_TRUE(Near({-1, 0, 0}, c->GetTransform().Up())) << "up after a quarter turn points left";
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlaceOrTheLocalValues) {
    GameObject* parent = game.CreateObject("Parent");
    parent->GetTransform().SetLocalPosition({5, 0, 0});
    parent->GetTransform().SetLocalRotation(Quat::FromZ(90));
    parent->GetTransform().SetLocalScale({2, 2, 1});

    GameObject* stays = game.CreateObject("Stays");
    stays->GetTransform().SetLocalPosition({1, 1, 0});
    // Keeping the world place means new local values: {1, 1, 0} less {5, 0, 0} is {-4, 1, 0},
    // turned back {1, 4, 0}, and halved {0.5, 2, 0}. The local scale likewise has to drop to 0.5
    // to cancel the parent's 2.
    stays->GetTransform().SetParent(&parent->GetTransform(), true);
    EXPECT_TRUE(Near({1, 1, 0}, stays->GetTransform().Position())) << "with worldPositionStays";
    EXPECT_TRUE(Near({1, 1, 1}, stays->GetTransform().LossyScale())) << "with worldPositionStays";
    EXPECT_NEAR(stays->GetTransform().Rotation().ZDegrees(), 0, 1e-3);

    GameObject* local = game.CreateObject("Local");
    local->GetTransform().SetLocalPosition({1, 1, 0});
    // Here the local values are left alone and the world place jumps: {1, 1, 0} doubles to {2, 2,
    // 0}, turns to {-2, 2, 0}, and the offset of 5 makes it {3, 2, 0}.
    local->GetTransform().SetParent(&parent->GetTransform(), false);
    EXPECT_TRUE(Near({1, 1, 0}, local->GetTransform().LocalPosition())) << "without worldPositionStays";
    EXPECT_TRUE(Near({3, 2, 0}, local->GetTransform().Position())) << "without worldPositionStays";

    // Back to the root with the world place kept.
    local->GetTransform().SetParent(nullptr, true);
    // Without a parent, local and world values are the same, so the place and the doubled size
    // once owed to the parent now have to sit in the object's own values.
    EXPECT_TRUE(Near({3, 2, 0}, local->GetTransform().LocalPosition()));
    EXPECT_TRUE(Near({2, 2, 1}, local->GetTransform().LocalScale()));
}

TEST_F(TransformTest, AnObjectCannotBecomeAChildOfItsOwnDescendant) {
    GameObject* a = game.CreateObject("A");
    GameObject* b = game.CreateObject("B", &a->GetTransform());
    // The capture has to exist before the refused move, or its message would not be recorded.
    lf::LogCapture log;
    // Accepting this would close a loop between A and B, and a walk up the parents would never
    // reach a root.
    a->GetTransform().SetParent(&b->GetTransform());
    EXPECT_EQ(a->GetTransform().Parent(), nullptr) << "expected the move refused";
    EXPECT_EQ(b->GetTransform().Parent(), &a->GetTransform());
    EXPECT_TRUE(log.ContainsText("child of its own descendant")) << log.Dump();
    a->GetTransform().SetParent(&a->GetTransform());
    EXPECT_EQ(a->GetTransform().Parent(), nullptr) << "expected a move under itself refused";
}

TEST_F(TransformTest, SiblingOrderOfChildren) {
    GameObject* parent = game.CreateObject("Parent");
    Transform& p = parent->GetTransform();
    Transform& a = game.CreateObject("A", &p)->GetTransform();
    Transform& b = game.CreateObject("B", &p)->GetTransform();
    Transform& c = game.CreateObject("C", &p)->GetTransform();
    using Names = std::vector<std::string>;
    EXPECT_EQ(ChildNames(p), (Names{"A", "B", "C"})) << "expected creation order";

    struct Move {
        Transform* t;
        int index;  // -1: SetAsLastSibling, -2: SetAsFirstSibling
        Names after;
    };
    // The rows run in sequence, each starting from the order the row before left. An index counts
    // with the moved child taken out: from B, C, A, moving A to 1 leaves B, C and puts A between
    // them. Indices out of range are clamped, so 99 means last and -7 first, and the final row
    // moves C to where it already is.
    const Move moves[] = {
        {&c, -2, {"C", "A", "B"}}, {&c, -1, {"A", "B", "C"}}, {&a, -1, {"B", "C", "A"}}, {&a, 1, {"B", "A", "C"}},
        {&b, 99, {"A", "C", "B"}}, {&b, -7, {"B", "A", "C"}}, {&c, 2, {"B", "A", "C"}},
    };
    for (const Move& m : moves) {
        std::string what = m.t->Object().Name() + (m.index == -1   ? ".SetAsLastSibling"
                                                    : m.index == -2 ? ".SetAsFirstSibling"
                                                                    : ".SetSiblingIndex(" + std::to_string(m.index) + ")");
        if (m.index == -1) m.t->SetAsLastSibling();
        else if (m.index == -2) m.t->SetAsFirstSibling();
        else m.t->SetSiblingIndex(m.index);
        EXPECT_EQ(ChildNames(p), m.after) << "after " << what;
        // All children are checked, not just the moved one, since a move also shifts the indices
        // of its siblings.
        for (int i = 0; i < p.ChildCount(); ++i)
            EXPECT_EQ(p.GetChild(i)->SiblingIndex(), i) << "after " << what << ": SiblingIndex of child " << i;
    }
    // With three children the valid indices are 0 to 2; both neighbours of that range must give
    // null.
    EXPECT_EQ(p.GetChild(3), nullptr);
    EXPECT_EQ(p.GetChild(-1), nullptr);
}

TEST_F(TransformTest, SiblingOrderOfRoots) {
    lf::World& w = game.GetWorld();
    int scene = w.ActiveScene();
    GameObject* a = game.CreateObject("A");
    GameObject* b = game.CreateObject("B");
    GameObject* c = game.CreateObject("C");
    // The list is read afresh at each call, because every move changes it. The exact comparisons
    // also rely on the scene having no roots but these three.
    auto roots = [&] {
        std::vector<std::string> names;
        for (GameObject* o : w.GetScene(scene)->roots) names.push_back(o->Name());
        return names;
    };
    a->GetTransform().SetAsLastSibling();
    EXPECT_EQ(roots(), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(a->GetTransform().SiblingIndex(), 2);
    c->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(roots(), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(b->GetTransform().SiblingIndex(), 1);
}

TEST_F(TransformTest, PathsFromAnObjectAndFromTheWorld) {
    GameObject* canvas = game.CreateObject("Canvas");
    GameObject* main = game.CreateObject("Main", &canvas->GetTransform());
    GameObject* gold = game.CreateObject("Gold", &main->GetTransform());
    GameObject* other = game.CreateObject("Other", &canvas->GetTransform());
    EXPECT_EQ(gold->Path(), "/Canvas/Main/Gold");
    const Transform& c = canvas->GetTransform();
    struct Case {
        const Transform* from;
        const char* path;
        const GameObject* expected;
    };
    // Each step of a path looks at direct children only, so "Gold" is not found from Canvas
    // although it lies deeper. "../../Other" climbs from Gold through Main to Canvas and then goes
    // down; ".." from a root leads nowhere.
    const Case cases[] = {
        {&c, "Main/Gold", gold},      {&c, "Main", main},           {&c, "", canvas},
        {&c, ".", canvas},            {&gold->GetTransform(), "../../Other", other},
        {&c, "Main/Silver", nullptr}, {&c, "..", nullptr},          {&c, "Gold", nullptr},
    };
    for (const Case& k : cases) {
        Transform* found = k.from->Find(k.path);
        const GameObject* got = found ? &found->Object() : nullptr;
        EXPECT_EQ(got, k.expected) << "'" << k.path << "' from " << k.from->Object().Path() << ": expected "
                                   << (k.expected ? k.expected->Path() : "nothing") << ", got "
                                   << (got ? got->Path() : "nothing");
    }
    EXPECT_EQ(game.GetWorld().Find("/Canvas/Main/Gold"), gold);
    // A path searched from the world works with or without the leading slash.
    EXPECT_EQ(game.GetWorld().Find("Canvas/Other"), other);
    EXPECT_EQ(game.GetWorld().Find("/Nope"), nullptr);
}

}  // namespace
