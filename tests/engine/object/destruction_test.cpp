// Destroyed is gone at once: handles to the object, its components and everything under it read
// absent from the Destroy on, and no step of theirs runs; the removal at the end of the frame
// still runs their OnDisable before their OnDestroy (only for components that were awoken), and
// frees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/world.h"
#include "tests/engine/object/step_log.h"
#include "tests/support/headless_game.h"

namespace {

using lf::GameObject;
using lf::Ref;
using lf::test::AddStepLog;
using lf::test::StepLog;

class DestructionTest : public ::testing::Test {
protected:
    lf::World& World() { return game.GetWorld(); }
    void TearDown() override { lf::test::DisarmStepLogs(game.GetWorld()); }

    std::vector<std::string> lines;  // outlives the game: its components write here to the end
    lf::test::HeadlessGame game;
};

TEST_F(DestructionTest, HandlesReadAbsentFromTheDestroyOnAndTheEndStepsStillRun) {
    GameObject* root = game.CreateObject("Root");
    GameObject* child = game.CreateObject("Child", &root->GetTransform());
    StepLog* r = AddStepLog(*root, lines, "R");
    StepLog* c = AddStepLog(*child, lines, "C");
    Ref<GameObject> rootRef = root, childRef = child;
    Ref<StepLog> compRef = r, childCompRef = c;
    const size_t before = World().ObjectCount();
    game.RunFrames(1);
    lines.clear();

    // Another object's LateUpdate looks at them after the Destroy.
    struct Watch : lf::Component {
        std::function<void()> late;
        void LateUpdate() override { late(); }
    };
    auto* watch = game.CreateObject("Watch")->AddComponent<Watch>();
    watch->late = [] {};
    game.RunFrames(1);
    const size_t withWatch = World().ObjectCount();
    lines.clear();
    std::string seenAtOnce, seenLater;
    // What the handles read, as "root child rootComponent childComponent" (1: present).
    auto read = [&] {
        return std::to_string(bool(rootRef)) + std::to_string(bool(childRef)) + std::to_string(bool(compRef)) +
               std::to_string(bool(childCompRef));
    };
    bool marked = false;
    r->onUpdate = [&](StepLog& self) {
        World().Destroy(&self.Object());
        World().Destroy(&self.Object());  // twice is once
        seenAtOnce = read();
        marked = self.Object().IsDestroyPending() && child->IsDestroyPending();
    };
    watch->late = [&] { seenLater = read(); };
    // The end steps still run on the objects themselves, whose handles read absent.
    std::string inEndSteps;
    c->onDisable = [&](StepLog& self) { inEndSteps += self.Object().Name() + (childRef ? " present" : " absent"); };
    game.RunFrames(1);
    EXPECT_EQ(seenAtOnce, "0000") << "expected every handle of the subtree absent right after the Destroy, got "
                                  << seenAtOnce;
    EXPECT_EQ(seenLater, "0000") << "expected them absent for the rest of the frame, got " << seenLater;
    EXPECT_TRUE(marked) << "expected the subtree marked for removal";
    EXPECT_EQ(inEndSteps, "Child absent") << "expected OnDisable to run on its object, got '" << inEndSteps << "'";
    EXPECT_FALSE(rootRef);
    EXPECT_EQ(World().ObjectCount(), withWatch - 2);
    EXPECT_EQ(withWatch, before + 1);
    EXPECT_EQ(World().Find("/Root"), nullptr);
    // From the Destroy on neither runs a step (the child's Update came after it); then both
    // ends in order, each OnDisable before its OnDestroy.
    EXPECT_EQ(lines, (std::vector<std::string>{"R.Update@3", "R.OnDisable@3", "R.OnDestroy@3", "C.OnDisable@3",
                                               "C.OnDestroy@3"}));
}

TEST_F(DestructionTest, OnDestroyOnlyForAwokenComponents) {
    GameObject* awake = game.CreateObject("Awake");
    GameObject* hidden = game.CreateObject("Hidden");
    hidden->SetActive(false);
    AddStepLog(*awake, lines, "A");
    AddStepLog(*hidden, lines, "H");
    // Awoken, then taken out of the hierarchy: OnDestroy still comes, OnDisable does not again.
    GameObject* wasOn = game.CreateObject("WasOn");
    AddStepLog(*wasOn, lines, "W");
    wasOn->SetActive(false);
    lines.clear();

    World().Destroy(awake);
    World().Destroy(hidden);
    World().Destroy(wasOn);
    game.RunFrames(1);
    std::vector<std::string> ends;
    for (const std::string& l : lines) {
        if (l.find("OnDisable") != std::string::npos || l.find("OnDestroy") != std::string::npos) ends.push_back(l);
    }
    EXPECT_EQ(ends, (std::vector<std::string>{"A.OnDisable@1", "A.OnDestroy@1", "W.OnDestroy@1"}))
        << "expected no end steps at all for the never-awoken component H";
}

TEST_F(DestructionTest, DestroyingAComponentLeavesItsObject) {
    GameObject* o = game.CreateObject("O");
    StepLog* s = AddStepLog(*o, lines, "S");
    Ref<StepLog> ref = s;
    Ref<GameObject> objectRef = o;
    World().Destroy(s);
    EXPECT_EQ(o->GetComponent<StepLog>(), nullptr) << "expected a component being destroyed no longer found";
    EXPECT_FALSE(ref) << "expected the component's handle absent from the Destroy on";
    EXPECT_TRUE(objectRef) << "expected its object's handle still present";
    game.RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(o->IsAlive());
    EXPECT_TRUE(o->Components().empty()) << "expected the component removed from its object";
    EXPECT_EQ(lines.back(), "S.OnDestroy@1");
}

TEST_F(DestructionTest, DestroyFromOnDestroyIsCarriedOutInTheSameFrame) {
    GameObject* first = game.CreateObject("First");
    GameObject* second = game.CreateObject("Second");
    Ref<GameObject> secondRef = second;
    AddStepLog(*second, lines, "Second");
    AddStepLog(*first, lines, "First", [&](StepLog& s) {
        s.onDestroy = [&](StepLog&) { World().Destroy(second); };
    });
    lines.clear();
    World().Destroy(first);
    game.RunFrames(1);
    EXPECT_FALSE(secondRef) << "expected an object destroyed during removal gone in the same frame";
    EXPECT_EQ(lines.back(), "Second.OnDestroy@1");
}

TEST_F(DestructionTest, DestroyingAChildAndItsParentInOneFrame) {
    GameObject* parent = game.CreateObject("Parent");
    GameObject* child = game.CreateObject("Child", &parent->GetTransform());
    GameObject* sibling = game.CreateObject("Sibling", &parent->GetTransform());
    AddStepLog(*child, lines, "C");
    Ref<GameObject> childRef = child, siblingRef = sibling;
    World().Destroy(child);
    World().Destroy(parent);
    game.RunFrames(1);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(siblingRef) << "expected the parent's other child destroyed with it";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "C.OnDestroy@1"), 1) << "expected OnDestroy once for the child";
}

TEST_F(DestructionTest, DestroyingOnlyTheChildKeepsTheParentsOtherChildren) {
    GameObject* parent = game.CreateObject("Parent");
    GameObject* a = game.CreateObject("A", &parent->GetTransform());
    GameObject* b = game.CreateObject("B", &parent->GetTransform());
    World().Destroy(a);
    game.RunFrames(1);
    ASSERT_EQ(parent->GetTransform().ChildCount(), 1);
    EXPECT_EQ(parent->GetTransform().GetChild(0), &b->GetTransform());
    EXPECT_EQ(World().Find("/Parent/B"), b);
}

}  // namespace

namespace {

// Many objects removed in one frame (a pool emptied, a scene's roots) leave in order, and what
// stays keeps its order: siblings, roots and the objects found first.
TEST_F(DestructionTest, ManyRemovedAtOnceLeaveInOrderAndTheRestKeepTheirs) {
    GameObject* parent = game.CreateObject("Parent");
    std::vector<GameObject*> children, roots;
    for (int i = 0; i < 40; ++i) {
        GameObject* c = game.CreateObject("C" + std::to_string(i), &parent->GetTransform());
        AddStepLog(*c, lines, "C" + std::to_string(i));
        children.push_back(c);
        roots.push_back(game.CreateObject("R" + std::to_string(i)));
    }
    game.RunFrames(1);
    lines.clear();
    const size_t before = World().ObjectCount();
    // Every child but each fifth, and every root but each fourth, in one frame.
    for (int i = 0; i < 40; ++i) {
        if (i % 5 != 0) World().Destroy(children[static_cast<size_t>(i)]);
        if (i % 4 != 0) World().Destroy(roots[static_cast<size_t>(i)]);
    }
    game.RunFrames(1);
    std::string ends, kept;
    for (const std::string& line : lines)
        if (line.find(".OnDestroy") != std::string::npos) ends += line.substr(0, line.find('.')) + " ";
    std::string expectedEnds;
    for (int i = 0; i < 40; ++i)
        if (i % 5 != 0) expectedEnds += "C" + std::to_string(i) + " ";
    EXPECT_EQ(ends, expectedEnds) << "expected the removed ones ended in the order they were destroyed, got " << ends;
    for (lf::Transform* t : parent->GetTransform().Children()) kept += t->Object().Name() + " ";
    EXPECT_EQ(kept, "C0 C5 C10 C15 C20 C25 C30 C35 ") << "expected the children left in their order, got " << kept;
    EXPECT_EQ(World().ObjectCount(), before - 32 - 30) << "expected the removed objects freed";
    const int first = roots[0]->GetTransform().SiblingIndex();
    for (int i = 0; i < 40; i += 4) {
        EXPECT_EQ(World().Find("/R" + std::to_string(i)), roots[static_cast<size_t>(i)]) << "R" << i << ": expected kept";
        EXPECT_EQ(roots[static_cast<size_t>(i)]->GetTransform().SiblingIndex(), first + i / 4)
            << "R" << i << ": expected its place among the roots right after the kept roots before it";
    }
    EXPECT_EQ(World().FindObjectOfType<StepLog>(), children[0]->GetComponent<StepLog>())
        << "expected the first made of those left found first";
    // New objects after the removals come after the old ones.
    GameObject* late = game.CreateObject("Late");
    AddStepLog(*late, lines, "Late");
    World().Destroy(children[0]);
    game.RunFrames(1);
    EXPECT_EQ(World().FindObjectOfType<StepLog>(), children[5]->GetComponent<StepLog>());
}

}  // namespace
