// Activation in the hierarchy: an object's own flag against its parents', the OnEnable and
// OnDisable steps that follow, the enabled flag of components, and late wake-up of objects
// made under an inactive parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/world.h"
#include "tests/engine/object/step_log.h"
#include "tests/support/headless_game.h"

namespace {

using lf::GameObject;
using lf::test::AddStepLog;
using lf::test::StepLog;

class ObjectActivationTest : public ::testing::Test {
protected:
    // Runs after the test body has returned, when the locals that step hooks captured by reference
    // are gone, but before the game is destroyed. The logs must be disarmed in between, as tearing
    // down the world can still end components.
    void TearDown() override { lf::test::DisarmStepLogs(game.GetWorld()); }

    // Members are destroyed in reverse order of declaration, so this has to stay above game.
    std::vector<std::string> lines;  // outlives the game: its components write here to the end
    lf::test::HeadlessGame game;
};

// An object is active in the hierarchy when its own flag and those of all its ancestors are on.
// OnEnable and OnDisable follow that combined state, not the object's own flag, so the counts
// below move only when the combined state changes.
TEST_F(ObjectActivationTest, ParentOffTakesTheWholeSubtreeOutOfTheHierarchy) {
    GameObject* parent = game.CreateObject("Parent");
    GameObject* child = game.CreateObject("Child", &parent->GetTransform());
    GameObject* grandchild = game.CreateObject("Grandchild", &child->GetTransform());
    StepLog* p = AddStepLog(*parent, lines, "P");
    StepLog* c = AddStepLog(*child, lines, "C");
    StepLog* g = AddStepLog(*grandchild, lines, "G");
    for (StepLog* s : {p, c, g}) ASSERT_EQ(s->enables, 1) << "expected " << s->label << " enabled once at creation";

    parent->SetActive(false);
    EXPECT_FALSE(parent->ActiveSelf());
    EXPECT_TRUE(child->ActiveSelf()) << "expected the child's own flag untouched";
    EXPECT_FALSE(child->ActiveInHierarchy()) << "expected the child inactive in the hierarchy, got active";
    EXPECT_FALSE(grandchild->ActiveInHierarchy()) << "expected the grandchild inactive in the hierarchy, got active";
    for (StepLog* s : {p, c, g}) EXPECT_EQ(s->disables, 1) << "expected one OnDisable for " << s->label;

    // Turning the child off while its parent is off changes nothing it can see.
    child->SetActive(false);
    EXPECT_EQ(c->disables, 1) << "expected no second OnDisable for an object already inactive in the hierarchy";

    parent->SetActive(true);
    EXPECT_TRUE(parent->ActiveInHierarchy());
    EXPECT_FALSE(child->ActiveInHierarchy()) << "expected the child to stay off by its own flag";
    // The grandchild's own flag was never changed; its parent alone keeps it off, which is why
    // turning the child on is enough to enable both.
    EXPECT_FALSE(grandchild->ActiveInHierarchy());
    EXPECT_EQ(p->enables, 2);
    EXPECT_EQ(c->enables, 1) << "expected no OnEnable for the child that is off by itself";
    EXPECT_EQ(g->enables, 1);

    child->SetActive(true);
    EXPECT_TRUE(grandchild->ActiveInHierarchy());
    EXPECT_EQ(c->enables, 2);
    EXPECT_EQ(g->enables, 2);
    for (StepLog* s : {p, c, g}) EXPECT_EQ(s->awakes, 1) << "expected Awake only once for " << s->label;
}

TEST_F(ObjectActivationTest, StepsOfASubtreeSeeTheWholeSubtreeAlreadyChanged) {
    GameObject* parent = game.CreateObject("Parent");
    GameObject* child = game.CreateObject("Child", &parent->GetTransform());
    // Both start at the opposite of the expected value, so a hook that never runs fails the test
    // too. The hooks look at the child from the parent's steps, which works only if the state of
    // the whole subtree is updated before the first step runs.
    bool childActiveSeenInDisable = true;
    bool childActiveSeenInEnable = false;
    AddStepLog(*parent, lines, "P", [&](StepLog& s) {
        s.onDisable = [&](StepLog&) { childActiveSeenInDisable = child->ActiveInHierarchy(); };
        s.onEnable = [&](StepLog&) { childActiveSeenInEnable = child->ActiveInHierarchy(); };
    });
    parent->SetActive(false);
    EXPECT_FALSE(childActiveSeenInDisable) << "expected the child already inactive when the parent's OnDisable runs";
    parent->SetActive(true);
    EXPECT_TRUE(childActiveSeenInEnable) << "expected the child already active when the parent's OnEnable runs";
}

TEST_F(ObjectActivationTest, ReparentingFollowsTheNewParentsActivation) {
    GameObject* off = game.CreateObject("Off");
    off->SetActive(false);
    GameObject* mover = game.CreateObject("Mover");
    StepLog* m = AddStepLog(*mover, lines, "M");

    // Moving an object changes its combined state just as SetActive on an ancestor would, so the
    // steps have to run from SetParent as well. The log was enabled once at creation, which makes
    // the return to the roots its second OnEnable.
    mover->GetTransform().SetParent(&off->GetTransform());
    EXPECT_FALSE(mover->ActiveInHierarchy()) << "expected inactive under an inactive parent";
    EXPECT_EQ(m->disables, 1);

    mover->GetTransform().SetParent(nullptr);
    EXPECT_TRUE(mover->ActiveInHierarchy()) << "expected active again as a root";
    EXPECT_EQ(m->enables, 2);
    EXPECT_EQ(game.GetWorld().Find("/Mover"), mover) << "expected the object back among the roots";
}

// A component counts as enabled only when its own flag is on and its object is active in the
// hierarchy. OnEnable runs when the second of the two becomes true, whichever that is.
TEST_F(ObjectActivationTest, EnabledFlagOfAComponent) {
    GameObject* o = game.CreateObject("O");
    StepLog* s = AddStepLog(*o, lines, "S");
    s->SetEnabled(false);
    EXPECT_FALSE(s->IsActiveAndEnabled());
    EXPECT_EQ(s->disables, 1);

    // Enabling on an inactive object waits for the object.
    o->SetActive(false);
    s->SetEnabled(true);
    EXPECT_EQ(s->enables, 1) << "expected no OnEnable while the object is inactive";
    EXPECT_FALSE(s->IsActiveAndEnabled());
    o->SetActive(true);
    EXPECT_EQ(s->enables, 2);
    EXPECT_TRUE(s->IsActiveAndEnabled());

    // A disabled component neither starts nor updates.
    s->SetEnabled(false);
    // No frame has run before this one, so Start is still due. Once the component is enabled
    // again, two frames give one Start and two updates: the first Update comes in the same frame
    // as Start.
    game.RunFrames(3);
    EXPECT_EQ(s->starts, 0) << "expected no Start for a disabled component";
    EXPECT_EQ(s->updates, 0) << "expected no Update for a disabled component";
    s->SetEnabled(true);
    game.RunFrames(2);
    EXPECT_EQ(s->starts, 1);
    EXPECT_EQ(s->updates, 2);
}

TEST_F(ObjectActivationTest, ObjectMadeUnderAnInactiveParentWakesWhenItIsActivated) {
    GameObject* parent = game.CreateObject("Parent");
    parent->SetActive(false);
    GameObject* child = game.CreateObject("Child", &parent->GetTransform());
    StepLog* c = AddStepLog(*child, lines, "C");
    EXPECT_EQ(c->awakes, 0) << "expected no Awake while inactive in the hierarchy";
    EXPECT_EQ(c->enables, 0);
    game.RunFrames(2);
    EXPECT_EQ(c->starts, 0);

    parent->SetActive(true);
    EXPECT_EQ(c->awakes, 1);
    EXPECT_EQ(c->enables, 1);
    // Both steps run inside SetActive, Awake first, with no frame in between. Start is not in the
    // list because it waits for a frame.
    ASSERT_EQ(lines, (std::vector<std::string>{"C.Awake@2", "C.OnEnable@2"}));
}

TEST_F(ObjectActivationTest, ChainOfActivationsStartedFromOnEnable) {
    // Each OnEnable switches on the next object: activations nested deeper than the world's
    // scratch lists were sized for.
    constexpr int kDepth = 24;
    std::vector<GameObject*> chain;
    std::vector<StepLog*> logs;
    // The links are switched off before any log is added, so no OnEnable can run until the whole
    // chain is in place.
    for (int i = 0; i < kDepth; ++i) {
        GameObject* o = game.CreateObject("Link" + std::to_string(i));
        o->SetActive(false);
        chain.push_back(o);
    }
    for (int i = 0; i < kDepth; ++i) {
        GameObject* next = i + 1 < kDepth ? chain[static_cast<size_t>(i + 1)] : nullptr;
        // Gives each link a child, so that every nested activation has a subtree of its own to go
        // through.
        game.CreateObject("Extra" + std::to_string(i), &chain[static_cast<size_t>(i)]->GetTransform());
        // The pointer is captured by value because it ends with this pass of the loop, long before
        // the hook runs. The last link has none, which ends the chain.
        logs.push_back(AddStepLog(*chain[static_cast<size_t>(i)], lines, "L" + std::to_string(i), [next](StepLog& s) {
            s.onEnable = [next](StepLog&) {
                if (next) next->SetActive(true);
            };
        }));
    }
    // This one call returns only after all 24 links are on: each SetActive is still under way
    // while the OnEnable it runs activates the next link. An activation must therefore keep its
    // own place in any list that the inner ones also use.
    chain.front()->SetActive(true);
    for (int i = 0; i < kDepth; ++i) {
        EXPECT_TRUE(chain[static_cast<size_t>(i)]->ActiveInHierarchy()) << "expected link " << i << " active";
        EXPECT_EQ(logs[static_cast<size_t>(i)]->enables, 1) << "expected link " << i << " enabled once";
        EXPECT_TRUE(chain[static_cast<size_t>(i)]->GetTransform().GetChild(0)->Object().ActiveInHierarchy())
            << "expected the child of link " << i << " active";
    }
}

TEST_F(ObjectActivationTest, TearingDownTheEngineEndsEveryAwokenComponent) {
    struct Counts {
        int disables = 0, destroys = 0;
    } counts;
    // Like the counts, this is declared outside the block, so it is still there when the game is
    // destroyed at the block's end and the last steps run.
    std::vector<std::string> outLines;
    {
        lf::test::HeadlessGame local;
        GameObject* a = local.CreateObject("A");
        GameObject* off = local.CreateObject("Off");
        off->SetActive(false);
        // The step hooks refer to counts itself, not to this lambda, which is destroyed before the
        // game is.
        auto hook = [&](StepLog& s) {
            s.lines = nullptr;
            s.onDisable = [&](StepLog&) { ++counts.disables; };
            s.onDestroy = [&](StepLog&) { ++counts.destroys; };
        };
        AddStepLog(*a, outLines, "A", hook);
        AddStepLog(*off, outLines, "Off", hook);  // never awoken
        local.RunFrames(1);
    }
    // Of the two components only A was awoken, so each count is 1. Off has no OnEnable or Awake to
    // be matched, and gets neither step.
    EXPECT_EQ(counts.disables, 1) << "expected OnDisable only for the enabled component";
    EXPECT_EQ(counts.destroys, 1) << "expected OnDestroy only for the awoken component";
}

}  // namespace
