// A callback list's listeners go with their owners at once: a code listener whose owner is
// destroyed (itself, its object or a parent of it, or by an earlier call of the same Invoke),
// and a configured call whose component is destroyed, are skipped in the very frame of the
// Destroy, long before the removal at its end. Hiding an owner is not destroying it.
#include "engine/data/callback_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/world.h"
#include "tests/support/headless_game.h"

namespace {

using lf::GameObject;

class Owner : public lf::Component {};

class CallbackListTest : public ::testing::Test {
protected:
    Owner* Make(const std::string& name, GameObject* parent = nullptr) {
        return game.CreateObject(name, parent ? &parent->GetTransform() : nullptr)->AddComponent<Owner>();
    }
    // A code listener of `owner` that writes its name, then runs `also`.
    void Listen(Owner* owner, std::function<void()> also = {}) {
        list.AddListener(*owner, [this, owner, also] {
            heard.push_back(owner->Object().Name());
            if (also) also();
        });
    }

    lf::test::HeadlessGame game;
    lf::CallbackList list;
    std::vector<std::string> heard;
};

using Names = std::vector<std::string>;

TEST_F(CallbackListTest, ListenersOfDestroyedOwnersAreSkippedInTheFrameOfTheDestroy) {
    lf::World& world = game.GetWorld();
    GameObject* parent = game.CreateObject("Parent");
    Owner* first = Make("First");
    Owner* byObject = Make("ByObject");
    Owner* byComponent = Make("ByComponent");
    Owner* underParent = Make("UnderParent", parent);
    Owner* hidden = Make("Hidden");
    Owner* later = Make("Later");
    lf::Ref<GameObject> laterObject = &later->Object();
    Listen(first, [&] { world.Destroy(laterObject.Get()); });  // before Later's turn
    for (Owner* o : {byObject, byComponent, underParent, hidden, later}) Listen(o);
    world.Destroy(&byObject->Object());
    world.Destroy(byComponent);
    world.Destroy(parent);
    hidden->Object().SetActive(false);
    EXPECT_EQ(list.ListenerCount(), 3u) << "expected the three destroyed owners' listeners gone at once";

    list.Invoke();
    EXPECT_EQ(heard, (Names{"First", "Hidden"})) << "expected the listeners of living owners only";
    game.RunFrames(1);  // the removal frees the owners
    heard.clear();
    list.Invoke();
    EXPECT_EQ(heard, (Names{"First", "Hidden"}));
    Listen(first);  // adding drops the dead ones
    EXPECT_EQ(list.ListenerCount(), 3u);
}

TEST_F(CallbackListTest, AConfiguredCallWhoseComponentIsDestroyedIsSkippedAtOnce) {
    int calls = 0;
    const lf::HandlerField field{"Hit", lf::HandlerField::Arg::None, [&calls](lf::Component&, const lf::Json&) { ++calls; }};
    Owner* target = Make("Target");
    list.MutableCalls().push_back({target, &field, lf::Json()});
    list.Invoke();
    EXPECT_EQ(calls, 1);
    game.GetWorld().Destroy(&target->Object());
    list.Invoke();
    EXPECT_EQ(calls, 1) << "expected no call to a component destroyed in this frame, got " << calls - 1;
}

}  // namespace
