// Copies of object trees: the copy's references inside the copied tree point into the copy,
// references outside it are kept, the declared settings and the activation and enabled flags
// come along, and the copy wakes only once it is whole and placed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/component_registry.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "tests/support/headless_game.h"

namespace {

using lf::GameObject;
using lf::Ref;
using lf::Vec3;

// Holds one of each sort of setting a copy must handle (object handle, component handle, list of
// handles, plain value) and records what it sees when it wakes.
class Linker : public lf::Component {
public:
    Ref<GameObject> target;
    Ref<GameObject> outside;
    Ref<Linker> partner;
    std::vector<Ref<GameObject>> list;
    int value = 0;

    // Lists the settings a copy takes along. The counters and the values noted in Awake are left
    // out, as they tell what happened to one instance.
    static void Settings(lf::SettingsOf<Linker>& s) {
        s("target", &Linker::target);
        s("outside", &Linker::outside);
        s("partner", &Linker::partner);
        s("list", &Linker::list);
        s("value", &Linker::value);
    }

    // Counts rather than flags, so that a second wake-up would show.
    int awakes = 0, enables = 0;
    GameObject* targetInAwake = nullptr;
    Vec3 positionInAwake;
    // Notes the target and position at the moment of waking. Read later by a test, they would look
    // right even if the copy had been filled in or placed after its Awake.
    void Awake() override {
        ++awakes;
        targetInAwake = target.Get();
        positionInAwake = GetTransform().Position();
    }
    void OnEnable() override { ++enables; }
};

// Not registered: cannot be copied.
class Unlisted : public lf::Component {};

// Takes null, so a failure message can be built for a reference that came out absent.
std::string PathOf(const GameObject* o) { return o ? o->Path() : "nothing"; }

// Builds a new game and the same small tree for each test; the raw pointers refer to objects that
// belong to the game's world.
class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before any Instantiate, since components of unregistered types are left out of
        // a copy.
        lf::ComponentRegistry::Register<Linker>("TestLinker");
        // Root -> Child, Off (inactive); Root's Linker points at the child, at an object outside
        // the tree and at the child's Linker; the child's points back at Root and at itself.
        lf::World& w = game.GetWorld();
        external = game.CreateObject("External");
        // Made in the template scene, where its components are not woken: a test below expects
        // rootLink->awakes to stay 0.
        root = w.CreateObject("Root", nullptr, w.TemplateScene());
        child = w.CreateObject("Child", &root->GetTransform());
        off = w.CreateObject("Off", &root->GetTransform());
        off->SetActive(false);
        // The two offsets add up: the child stands at (1, 2, 0) + (0, 3, 0) = (1, 5, 0), which is
        // checked on the copied child.
        root->GetTransform().SetLocalPosition({1, 2, 0});
        child->GetTransform().SetLocalPosition({0, 3, 0});
        // All three Linkers are made before any is filled in, because they refer to one another.
        rootLink = root->AddComponent<Linker>();
        childLink = child->AddComponent<Linker>();
        offLink = off->AddComponent<Linker>();
        rootLink->target = child;
        rootLink->outside = external;
        rootLink->partner = childLink;
        // Mixes the tree's root, a descendant, an outside object and an absent one, so each entry
        // has to be decided by itself and the absent one must keep its place.
        rootLink->list = {root, child, external, nullptr};
        // Differs from the default 0, so a value that was not copied is noticed.
        rootLink->value = 7;
        childLink->target = root;
        childLink->partner = childLink;
        // Disabled on an active object, which separates the two steps: its copy gets Awake but no
        // OnEnable.
        childLink->SetEnabled(false);
        offLink->target = root;
    }

    lf::test::HeadlessGame game;
    GameObject *external = nullptr, *root = nullptr, *child = nullptr, *off = nullptr;
    Linker *rootLink = nullptr, *childLink = nullptr, *offLink = nullptr;
};

TEST_F(InstantiateTest, InternalReferencesPointIntoTheCopyAndExternalOnesAreKept) {
    GameObject* copy = game.GetWorld().Instantiate(*root);
    ASSERT_NE(copy, root);
    // An assertion that stops the test, since the next lines fetch children 0 and 1. They keep the
    // order of creation, Child and then Off.
    ASSERT_EQ(copy->GetTransform().ChildCount(), 2);
    GameObject* copyChild = &copy->GetTransform().GetChild(0)->Object();
    GameObject* copyOff = &copy->GetTransform().GetChild(1)->Object();
    EXPECT_EQ(copy->Name(), "Root");
    EXPECT_EQ(copyChild->Name(), "Child");
    EXPECT_EQ(copyOff->Name(), "Off");
    EXPECT_EQ(copy->SceneHandle(), game.GetWorld().ActiveScene()) << "expected the copy of a template in the active scene";

    auto* link = copy->GetComponent<Linker>();
    auto* cLink = copyChild->GetComponent<Linker>();
    auto* oLink = copyOff->GetComponent<Linker>();
    // Stops the test here if one is missing, as all three are dereferenced below.
    ASSERT_TRUE(link && cLink && oLink) << "expected every registered component copied";
    EXPECT_EQ(link->target.Get(), copyChild) << "target: expected " << PathOf(copyChild) << " of the copy, got "
                                             << PathOf(link->target.Get());
    EXPECT_EQ(link->partner.Get(), cLink) << "expected the partner to be the copied child's Linker";
    EXPECT_EQ(link->outside.Get(), external) << "expected the reference outside the tree kept";
    ASSERT_EQ(link->list.size(), 4u);
    EXPECT_EQ(link->list[0].Get(), copy);
    EXPECT_EQ(link->list[1].Get(), copyChild);
    EXPECT_EQ(link->list[2].Get(), external);
    EXPECT_EQ(link->list[3].Get(), nullptr);
    EXPECT_EQ(link->value, 7);
    EXPECT_EQ(cLink->target.Get(), copy);
    EXPECT_EQ(cLink->partner.Get(), cLink) << "expected a reference to itself to point at the copy itself";
    // References are remapped on an inactive object as well, although it has not woken.
    EXPECT_EQ(oLink->target.Get(), copy);

    // The original is left as it was.
    EXPECT_EQ(rootLink->target.Get(), child);
    // Remapping must write to the copy only; the template's Linkers still point at each other.
    EXPECT_EQ(rootLink->partner.Get(), childLink);
    EXPECT_EQ(childLink->target.Get(), root);
}

TEST_F(InstantiateTest, FlagsPlacementAndWakeUpOfTheCopy) {
    GameObject* copy = game.GetWorld().Instantiate(*root);
    GameObject* copyChild = &copy->GetTransform().GetChild(0)->Object();
    GameObject* copyOff = &copy->GetTransform().GetChild(1)->Object();
    auto* link = copy->GetComponent<Linker>();
    auto* cLink = copyChild->GetComponent<Linker>();
    auto* oLink = copyOff->GetComponent<Linker>();

    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_FALSE(copyOff->ActiveSelf()) << "expected the inactive child copied inactive";
    EXPECT_EQ(oLink->awakes, 0) << "expected no Awake on the inactive child";
    EXPECT_FALSE(cLink->Enabled()) << "expected the disabled component copied disabled";
    EXPECT_EQ(cLink->awakes, 1) << "expected Awake on a disabled component of an active object";
    EXPECT_EQ(cLink->enables, 0) << "expected no OnEnable on a disabled component";
    EXPECT_EQ(link->enables, 1);
    // The noted target is the copied child, not the template's, so remapping was finished before
    // Awake ran.
    EXPECT_EQ(link->targetInAwake, copyChild) << "expected Awake to see the settings already copied and remapped";
    EXPECT_EQ(copyChild->GetTransform().Position(), (Vec3{1, 5, 0}));
    EXPECT_EQ(rootLink->awakes, 0) << "expected the template itself never woken";

    // A copy placed by the caller is placed before it wakes.
    GameObject* holder = game.CreateObject("Holder");
    // Far from the origin, so that world and local positions cannot be confused: (7, 8, 0) taken
    // as local would put the copy at (107, 8, 0).
    holder->GetTransform().SetLocalPosition({100, 0, 0});
    GameObject* placed = game.GetWorld().Instantiate(*root, {7, 8, 0}, lf::Quat::FromZ(90), &holder->GetTransform());
    EXPECT_EQ(placed->GetTransform().Parent(), &holder->GetTransform());
    EXPECT_EQ(placed->GetTransform().Position(), (Vec3{7, 8, 0}));
    // The template's own (1, 2, 0) here would mean that the copy woke before it was placed.
    EXPECT_EQ(placed->GetComponent<Linker>()->positionInAwake, (Vec3{7, 8, 0}))
        << "expected Awake to see the given position";
}

TEST_F(InstantiateTest, CopyOfALiveObjectKeepsReferencesToItsSiblings) {
    GameObject* live = game.GetWorld().Instantiate(*root);
    // Copies a copy that is already awake in the active scene, where the other tests start from
    // the sleeping template.
    GameObject* again = game.GetWorld().Instantiate(*live);
    auto* link = again->GetComponent<Linker>();
    EXPECT_EQ(link->outside.Get(), external);
    EXPECT_EQ(link->target.Get(), &again->GetTransform().GetChild(0)->Object());
    // The handles in live already point into live, so they must be remapped once more, to the
    // second copy's own child.
    EXPECT_NE(link->target.Get(), &live->GetTransform().GetChild(0)->Object());
    EXPECT_EQ(live->GetComponent<Linker>()->awakes, 1) << "expected the original not woken again";
}

TEST_F(InstantiateTest, ACopyOfAnInactiveTemplateWakesWhenActivated) {
    // Set before copying, so the copy takes over the inactive flag and its wake-up is put off
    // until SetActive below.
    root->SetActive(false);
    GameObject* copy = game.GetWorld().Instantiate(*root);
    auto* link = copy->GetComponent<Linker>();
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_FALSE(copy->ActiveInHierarchy());
    EXPECT_EQ(link->awakes, 0) << "expected no Awake on an inactive copy";
    copy->SetActive(true);
    EXPECT_EQ(link->awakes, 1);
    EXPECT_EQ(link->enables, 1);
    EXPECT_EQ(link->targetInAwake, &copy->GetTransform().GetChild(0)->Object());
    // Activating the root does not touch the child's own flag, which keeps Off inactive under an
    // active parent.
    EXPECT_FALSE(copy->GetTransform().GetChild(1)->Object().ActiveInHierarchy()) << "expected Off still off";
}

TEST_F(InstantiateTest, UnregisteredComponentsAreLeftOutWithAnError) {
    child->AddComponent<Unlisted>();
    // Made before Instantiate, so that the error logged during the copying is captured.
    lf::LogCapture log;
    GameObject* copy = game.GetWorld().Instantiate(*root);
    GameObject* copyChild = &copy->GetTransform().GetChild(0)->Object();
    EXPECT_EQ(copyChild->GetComponent<Unlisted>(), nullptr);
    // One component that cannot be copied costs neither the object nor the other components on it.
    EXPECT_NE(copyChild->GetComponent<Linker>(), nullptr) << "expected the registered component still copied";
    EXPECT_TRUE(log.ContainsText("unregistered type on '/Root/Child'")) << log.Dump();
}

}  // namespace
