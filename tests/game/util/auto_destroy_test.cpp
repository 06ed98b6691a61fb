// Tests of AutoDestroy: expiry on the first frame strictly after the lifetime (restarted at
// each activation, frozen at time scale 0), each expiry action, expiry on deactivation and
// destruction, and the settings as scene data names them.
#include "game/util/auto_destroy.h"

#include <gtest/gtest.h>

#include "engine/data/tree_builder.h"
#include "game/util/simple_pool.h"
#include "game/util/util_components.h"
#include "tests/support/headless_game.h"

namespace {

using lf::GameObject;
using lf::Ref;

class AutoDestroyTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterUtilComponents(); }

    // Builds the prefab among the templates, so the tests work on spawned copies that carry its
    // timeOut and typeDestroy.
    GameObject* Template(float timeOut, TYPE_DESTROY type) {
        GameObject* t = game.GetWorld().CreateObject("Fx", nullptr, game.GetWorld().TemplateScene());
        auto* a = t->AddComponent<AutoDestroy>();
        a->timeOut = timeOut;
        a->typeDestroy = type;
        return t;
    }

    lf::test::HeadlessGame game;
};

// The lifetime of 0.5 s is 30 frames, and expiry needs more time than that to have passed, so it
// falls on frame 31. Returning the object also deactivates it, which is an expiry of its own, and
// the pool must still hold it only once.
TEST_F(AutoDestroyTest, DespawnsOnTheFirstFrameStrictlyAfterTheTimeout) {
    GameObject* prefab = Template(0.5f, TYPE_DESTROY::DESPAWN);
    GameObject* fx = SimplePool::Spawn(prefab);
    ASSERT_NE(fx->GetComponent<AutoDestroy>(), nullptr) << "expected the copy to carry the template's AutoDestroy";
    EXPECT_EQ(fx->GetComponent<AutoDestroy>()->timeOut, 0.5f);
    game.RunFrames(30);  // exactly 0.5 s: not yet
    EXPECT_TRUE(fx->ActiveSelf()) << "expected it alive at exactly 0.5 s";
    game.RunFrames(1);
    EXPECT_FALSE(fx->ActiveSelf()) << "expected it returned one frame after 0.5 s";
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 1) << "expected it queued once although deactivation expires again";

    // The timer restarts when the object is reused, here 31 frames into the run.
    EXPECT_EQ(SimplePool::Spawn(prefab), fx);
    // A reused object keeps its component, so timeStart has to be set anew on activation. With the
    // old value it would expire right away.
    EXPECT_FLOAT_EQ(fx->GetComponent<AutoDestroy>()->timeStart, game.Clock().Time());
    game.RunFrames(30);
    EXPECT_TRUE(fx->ActiveSelf()) << "expected the timer restarted at reuse";
    game.RunFrames(1);
    EXPECT_FALSE(fx->ActiveSelf());
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 1);
}

// The lifetime counts game time, not frames: 120 frames at scale 0 add nothing, and the full 30
// frames are still to come once the scale is back at 1.
TEST_F(AutoDestroyTest, NeverExpiresWhileGameTimeIsStopped) {
    GameObject* fx = SimplePool::Spawn(Template(0.5f, TYPE_DESTROY::DESPAWN));
    game.Eng().Clock().SetTimeScale(0);
    game.RunFrames(120);
    EXPECT_TRUE(fx->ActiveSelf()) << "expected no expiry at time scale 0";
    game.Eng().Clock().SetTimeScale(1);
    game.RunFrames(30);
    EXPECT_TRUE(fx->ActiveSelf());
    game.RunFrames(1);
    EXPECT_FALSE(fx->ActiveSelf());
}

// The three actions differ in what is left: DISABLE keeps an inactive object outside the pool,
// DESPAWN keeps it inactive and queued, DESTROY leaves no object at all.
TEST_F(AutoDestroyTest, EachActionAtTimeout) {
    struct Case {
        TYPE_DESTROY type;
        bool alive;
        bool queued;
    } cases[] = {
        {TYPE_DESTROY::DISABLE, true, false},
        {TYPE_DESTROY::DESPAWN, true, true},
        {TYPE_DESTROY::DESTROY, false, false},
    };
    for (const Case& c : cases) {
        GameObject* prefab = Template(0.25f, c.type);
        // Held by Ref because the DESTROY case removes the object; the Ref then tests false, where
        // a raw pointer would dangle.
        Ref<GameObject> fx = SimplePool::Spawn(prefab);
        game.RunFor(0.25);
        EXPECT_TRUE(fx && fx->ActiveSelf()) << "type " << static_cast<int>(c.type) << ": expected alive at 0.25 s";
        // 0.25 s is 15 frames, so this is the first frame past the limit.
        game.RunFrames(1);
        EXPECT_EQ(static_cast<bool>(fx), c.alive) << "type " << static_cast<int>(c.type);
        if (fx) {
            EXPECT_FALSE(fx->ActiveSelf()) << "type " << static_cast<int>(c.type) << ": expected it deactivated";
        }
        EXPECT_EQ(SimplePool::GetStackCount(prefab), c.queued ? 1 : 0) << "type " << static_cast<int>(c.type);
    }
}

// The 5 s timeouts are never reached here, so whatever happens comes from the deactivation or the
// destruction alone.
TEST_F(AutoDestroyTest, DeactivationAndDestructionExpireToo) {
    // Deactivated early, a DESTROY object goes at once; a DESPAWN one is returned when its
    // parent is switched off; destroyed while out, a DESPAWN object is not queued.
    Ref<GameObject> gone = SimplePool::Spawn(Template(5, TYPE_DESTROY::DESTROY));
    gone->SetActive(false);
    game.RunFrames(1);
    EXPECT_FALSE(gone) << "expected deactivation to destroy a DESTROY object";

    GameObject* prefab = Template(5, TYPE_DESTROY::DESPAWN);
    GameObject* parent = game.CreateObject("Holder");
    GameObject* child = SimplePool::Spawn(prefab);
    child->GetTransform().SetParent(&parent->GetTransform());
    // Only the parent is switched off, yet the child counts as deactivated too and goes back to
    // the pool during this call, with no frame in between.
    parent->SetActive(false);
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 1) << "expected the child returned when it went out of play";

    GameObject* other = Template(5, TYPE_DESTROY::DESPAWN);
    Ref<GameObject> doomed = SimplePool::Spawn(other);
    // Destruction must not queue the object, or a later Spawn could hand out one that no longer
    // exists.
    game.GetWorld().Destroy(doomed.Get());
    game.RunFrames(1);
    EXPECT_FALSE(doomed);
    EXPECT_EQ(SimplePool::GetStackCount(other), 0) << "expected a destroyed object not queued";
}

// The expiry action is written in data by its member name. An unknown name makes the load fail
// instead of falling back to a default, and the message names the setting and lists the valid
// members.
TEST_F(AutoDestroyTest, SettingsAreReadFromData) {
    lf::TreeBuilder builder(game.GetWorld(), game.Eng().GetAssets(), "fx.json");
    std::string error;
    lf::Json data = lf::Json::parse(
        R"({"name": "Fx", "components": [{"type": "AutoDestroy", "timeOut": 1.5, "typeDestroy": "DESTROY"}]})");
    ASSERT_TRUE(builder.Parse(data, error)) << error;
    ASSERT_TRUE(builder.BuildSome(game.GetWorld().ActiveScene(), nullptr, 10, error)) << error;
    ASSERT_TRUE(builder.Finish(error)) << error;
    auto* a = builder.Roots().at(0)->GetComponent<AutoDestroy>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->timeOut, 1.5f);
    EXPECT_EQ(a->typeDestroy, TYPE_DESTROY::DESTROY);

    lf::TreeBuilder bad(game.GetWorld(), game.Eng().GetAssets(), "bad.json");
    lf::Json misspelt = lf::Json::parse(R"({"name": "Fx", "components": [{"type": "AutoDestroy", "typeDestroy": "DESTORY"}]})");
    // Either stage may reject the misspelt value, so the test asks only that one of them fails.
    // The && skips the build once the parse has failed, which leaves that first message in error.
    bool ok = bad.Parse(misspelt, error) && bad.BuildSome(game.GetWorld().ActiveScene(), nullptr, 10, error);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("typeDestroy"), std::string::npos) << "expected the setting named, got: " << error;
    EXPECT_NE(error.find("DESPAWN"), std::string::npos) << "expected the members listed, got: " << error;
}

}  // namespace
