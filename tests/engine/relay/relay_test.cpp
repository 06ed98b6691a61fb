// The relay: an equal listener registered twice is called once, listeners are called most
// recent first, a listener whose component is destroyed is skipped from the Destroy on and
// dropped, and listeners added during a dispatch wait for the next one.
#include "engine/relay/relay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/world.h"
#include "tests/support/headless_game.h"

namespace {

std::vector<std::string>* gCalls = nullptr;

class Listener : public lf::Component {
public:
    std::string label;
    lf::Relay<int>* relay = nullptr;
    Listener* addDuringCall = nullptr;  // registers this one from inside its handler
    void OnValue(int v) {
        gCalls->push_back(label + ":" + std::to_string(v));
        if (addDuringCall) relay->AddListener(addDuringCall, &Listener::OnValue);
    }
    void OnOther(int v) { gCalls->push_back(label + ".other:" + std::to_string(v)); }
};

// Destroys this object, when set, from the handler.
lf::GameObject* gDestroyOnStatic = nullptr;
void StaticHandler(int v) {
    gCalls->push_back("static:" + std::to_string(v));
    if (gDestroyOnStatic) gDestroyOnStatic->GetWorld().Destroy(gDestroyOnStatic);
}

// Dispatches the relay again, 10 higher, the first time it is called.
lf::Relay<int>* gNestedRelay = nullptr;
void DispatchAgainOnce(int v) {
    gCalls->push_back("again:" + std::to_string(v));
    if (v < 10 && gNestedRelay) gNestedRelay->Dispatch(v + 10);
}

class RelayTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls = &calls; }
    void TearDown() override { gCalls = nullptr; }
    Listener* Make(const std::string& label) {
        auto* l = game.CreateObject(label)->AddComponent<Listener>();
        l->label = label;
        l->relay = &relay;
        return l;
    }
    std::vector<std::string> calls;
    lf::test::HeadlessGame game;
    lf::Relay<int> relay;
};

using Calls = std::vector<std::string>;

TEST_F(RelayTest, DuplicatesAreRefusedAndTheMostRecentIsCalledFirst) {
    Listener* a = Make("A");
    Listener* b = Make("B");
    relay.AddListener(a, &Listener::OnValue);
    relay.AddListener(b, &Listener::OnValue);
    relay.AddListener(a, &Listener::OnValue);  // equal: nothing changes
    relay.AddListener(a, &Listener::OnOther);  // another handler of the same object is another listener
    relay.AddListener(&StaticHandler);
    relay.AddListener(&StaticHandler);
    EXPECT_EQ(relay.ListenerCount(), 4u);
    relay.Dispatch(7);
    EXPECT_EQ(calls, (Calls{"static:7", "A.other:7", "B:7", "A:7"}));
}

TEST_F(RelayTest, AListenerIsSkippedFromTheDestroyOnAndDropped) {
    // Its object destroyed, itself destroyed, a parent of its object destroyed, and destroyed
    // by an earlier listener of the same dispatch.
    Listener* a = Make("A");
    Listener* byObject = Make("Object");
    Listener* byComponent = Make("Component");
    lf::GameObject* parent = game.CreateObject("Parent");
    Listener* underParent = Make("Child");
    underParent->Object().GetTransform().SetParent(&parent->GetTransform());
    Listener* later = Make("Later");
    for (Listener* l : {later, a, byObject, byComponent, underParent}) relay.AddListener(l, &Listener::OnValue);
    relay.AddListener(&StaticHandler);  // called first: destroys Later before its turn
    lf::World& world = game.GetWorld();
    world.Destroy(&byObject->Object());
    world.Destroy(byComponent);
    world.Destroy(parent);
    gDestroyOnStatic = &later->Object();
    relay.Dispatch(1);  // in the frame of the Destroy, long before the removal
    gDestroyOnStatic = nullptr;
    EXPECT_EQ(calls, (Calls{"static:1", "A:1"})) << "expected only the listeners that live to hear it";
    game.RunFrames(1);
    relay.Dispatch(2);
    EXPECT_EQ(relay.ListenerCount(), 2u) << "expected the dead listeners dropped";
}

TEST_F(RelayTest, ListenersAddedDuringADispatchWaitForTheNextOne) {
    Listener* dead = Make("Dead");
    Listener* a = Make("A");
    Listener* b = Make("B");
    Listener* late = Make("Late");
    relay.AddListener(dead, &Listener::OnValue);
    relay.AddListener(a, &Listener::OnValue);
    relay.AddListener(b, &Listener::OnValue);
    game.GetWorld().DestroyImmediate(&dead->Object());  // leaves a dead listener at the bottom
    b->addDuringCall = late;
    relay.Dispatch(1);
    EXPECT_EQ(calls, (Calls{"B:1", "A:1"})) << "expected each listener called once, the new one not yet";
    calls.clear();
    b->addDuringCall = nullptr;
    relay.Dispatch(2);
    EXPECT_EQ(calls, (Calls{"Late:2", "B:2", "A:2"}));
}

TEST_F(RelayTest, ADispatchFromInsideADispatch) {
    Listener* dead = Make("Dead");
    Listener* a = Make("A");
    relay.AddListener(dead, &Listener::OnValue);
    relay.AddListener(a, &Listener::OnValue);
    gNestedRelay = &relay;
    relay.AddListener(&DispatchAgainOnce);
    game.GetWorld().DestroyImmediate(&dead->Object());  // a dead listener at the bottom
    relay.Dispatch(1);
    gNestedRelay = nullptr;
    EXPECT_EQ(calls, (Calls{"again:1", "again:11", "A:11", "A:1"}))
        << "expected the inner dispatch whole, then the rest of the outer one, each listener once";
}

}  // namespace
