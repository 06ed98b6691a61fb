// Tests of the object pool: first-in first-out reuse with placement before activation, the
// queue never holding an object twice, preloading, objects destroyed while waiting, a despawn
// ending the tweens aimed at the object, pools being forgotten, and a fresh set of pools for
// each engine.
#include "game/util/simple_pool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/data/component_registry.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "tests/support/headless_game.h"
#include "game/util/util_components.h"

namespace {

using lf::GameObject;
using lf::Quat;
using lf::Ref;
using lf::Vec3;

// Records where its object stood each time it was enabled.
class PlaceProbe : public lf::Component {
public:
    // Gains one entry per enabling, at the same index as enabledAtAngle: index 0 is a copy's first
    // waking, index 1 its first reuse.
    std::vector<Vec3> enabledAt;
    std::vector<float> enabledAtAngle;
    void OnEnable() override {
        enabledAt.push_back(GetTransform().Position());
        enabledAtAngle.push_back(GetTransform().Rotation().ZDegrees());
    }
};

// GoogleTest builds a new fixture for each test, so the engine, its pools and the template start
// afresh and no test sees objects that another one left waiting.
class SimplePoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUtilComponents();
        lf::ComponentRegistry::Register<PlaceProbe>("test.PlaceProbe");
        // A template as data provides one: in the engine's hidden scene of templates.
        prefab = game.GetWorld().CreateObject("Note", nullptr, game.GetWorld().TemplateScene());
        prefab->AddComponent<PlaceProbe>();
    }

    // Dereferences without a check, so the object must carry a PlaceProbe, as copies of prefab do.
    static PlaceProbe& Probe(GameObject* o) { return *o->GetComponent<PlaceProbe>(); }

    lf::test::HeadlessGame game;
    // Set in SetUp. It is both what copies are made from and the key that GetStackCount uses to
    // find their pool.
    GameObject* prefab = nullptr;
};

TEST_F(SimplePoolTest, ReuseIsFirstInFirstOutAndPlacesBeforeActivating) {
    GameObject* a = SimplePool::Spawn(prefab, {1, 0, 0}, Quat::Identity());
    GameObject* b = SimplePool::Spawn(prefab, {2, 0, 0}, Quat::Identity());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a, b);
    ASSERT_NE(a, prefab);
    EXPECT_TRUE(a->ActiveInHierarchy()) << "expected a new copy to be live, got it inactive";
    ASSERT_NE(a->GetComponent<SimplePool::PoolMember>(), nullptr);
    EXPECT_NE(a->GetComponent<SimplePool::PoolMember>()->myPool, nullptr);
    EXPECT_EQ(prefab->GetComponent<SimplePool::PoolMember>(), nullptr) << "expected the template left as it was";

    // Returned in the reverse of their creation order. First-in first-out then gives b before a,
    // while a stack, or a search in creation order, would give a first.
    SimplePool::Despawn(b);
    SimplePool::Despawn(a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 2);

    // Counted while a and b wait. Despawned objects stay in the world, so reusing them must leave
    // this number unchanged, and only the third spawn raises it.
    size_t before = game.GetWorld().ObjectCount();
    GameObject* first = SimplePool::Spawn(prefab, {5, 6, 0}, Quat::FromZ(90));
    GameObject* second = SimplePool::Spawn(prefab, {7, 8, 0}, Quat::Identity());
    EXPECT_EQ(first, b) << "expected the oldest returned object first";
    EXPECT_EQ(second, a);
    EXPECT_EQ(game.GetWorld().ObjectCount(), before) << "expected no new object while the queue had some";
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform().Position(), Vec3(5, 6, 0));

    // OnEnable already sees the new place, both for a new copy and for a reused object.
    const auto& at = Probe(b).enabledAt;
    // An ASSERT, because the lines below index the list. The two entries are b's first spawn at x
    // 2 and its reuse at (5, 6, 0).
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[0], Vec3(2, 0, 0)) << "expected a new copy placed before it woke, got x " << at[0].x;
    EXPECT_EQ(at[1], Vec3(5, 6, 0)) << "expected the reused object placed before activation, got x " << at[1].x;
    // Needs a tolerance, since the angle is worked back out of a quaternion.
    EXPECT_NEAR(Probe(b).enabledAtAngle[1], 90.0f, 1e-3f);

    GameObject* third = SimplePool::Spawn(prefab);
    EXPECT_NE(third, a);
    EXPECT_NE(third, b);
    EXPECT_EQ(game.GetWorld().ObjectCount(), before + 1) << "expected a new copy once the queue was empty";
    EXPECT_EQ(third->GetTransform().Position(), Vec3(0, 0, 0));
}

TEST_F(SimplePoolTest, AnObjectIsNeverQueuedTwice) {
    GameObject* x = SimplePool::Spawn(prefab);
    SimplePool::Despawn(x);
    // By now x is inactive, and a despawn of an inactive object adds nothing to the queue.
    SimplePool::Despawn(x);
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 1) << "expected one entry after two despawns";
    EXPECT_EQ(SimplePool::Spawn(prefab), x);
    // With x queued twice, this spawn would hand it to a second user while the first still held
    // it.
    EXPECT_NE(SimplePool::Spawn(prefab), x) << "expected the second spawn to make a new copy";

    // Spawned inactive, it is still the user's: despawning it leaves the queue alone.
    GameObject* hidden = SimplePool::Spawn(prefab, {3, 4, 0}, Quat::Identity(), false);
    EXPECT_FALSE(hidden->ActiveSelf());
    EXPECT_EQ(hidden->GetTransform().Position(), Vec3(3, 4, 0));
    SimplePool::Despawn(hidden);
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 0) << "expected an inactive object left out of the queue";
    // The despawn neither queues nor destroys the hidden object, so whoever spawned it must still
    // keep track of it.
    EXPECT_FALSE(hidden->IsDestroyPending());
}

TEST_F(SimplePoolTest, PreloadQueuesInCreationOrder) {
    std::vector<GameObject*> made = SimplePool::Preload(prefab, 5);
    ASSERT_EQ(made.size(), 5u);
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 5);
    for (GameObject* o : made) {
        EXPECT_FALSE(o->ActiveSelf()) << "expected preloaded objects inactive";
        EXPECT_EQ(o->GetTransform().Position(), Vec3(0, 0, 0));
    }
    // Nothing is returned during the loop, so the queue drains from five to zero and each spawn
    // must match the next entry of the returned list.
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(SimplePool::Spawn(prefab), made[i]) << "expected preloaded object " << i << " next";
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 0);
}

TEST_F(SimplePoolTest, OrderHoldsAsTheQueueWrapsAndGrows) {
    // Against a plain model queue, over a mixed run of spawns and returns in varying order,
    // so that the queue wraps and grows from every starting point.
    std::deque<GameObject*> model;
    std::vector<GameObject*> out;
    // A small generator with a fixed seed repeats the same run everywhere, so the step number in a
    // failure message can be reached again.
    uint32_t seed = 12345;
    // Gives a number from 0 to n - 1, so n must not be 0. The unsigned product wraps by
    // definition, and the upper 16 bits are used because the low bits of such a generator repeat
    // after short cycles.
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int step = 0; step < 400; ++step) {
        // The empty check comes first and forces a spawn when there is nothing to return. That
        // also keeps next from being called with 0 in the other branch.
        bool spawn = out.empty() || next(100) < 45;
        if (spawn) {
            GameObject* o = SimplePool::Spawn(prefab);
            // With nothing waiting, the pool makes a new copy that the model cannot predict. The
            // model learns of that object when it is first returned.
            if (!model.empty()) {
                ASSERT_EQ(o, model.front()) << "step " << step << ": expected the oldest waiting object";
                model.pop_front();
            }
            out.push_back(o);
        } else {
            // Any live object may be picked, so the order of returns differs from the order of
            // spawns.
            size_t k = next(static_cast<uint32_t>(out.size()));
            SimplePool::Despawn(out[k]);
            // The model must take the pointer before the erase below, which moves other objects
            // into position k.
            model.push_back(out[k]);
            out.erase(out.begin() + static_cast<std::ptrdiff_t>(k));
        }
        // Checking the size at every step catches a lost or doubled entry where it happens, not
        // many spawns later.
        ASSERT_EQ(SimplePool::GetStackCount(prefab), static_cast<int>(model.size())) << "step " << step;
    }
}

// Covers both stages of destruction: made[0] is already gone when the pool reaches it, while
// made[1] still exists but is marked to go. The queue is made[0], made[1], made[2], so one spawn
// has to pass over two entries.
TEST_F(SimplePoolTest, ObjectsDestroyedWhileWaitingAreSkipped) {
    std::vector<GameObject*> made = SimplePool::Preload(prefab, 3);
    Ref<GameObject> survivor = made[2];
    game.GetWorld().Destroy(made[0]);
    game.RunFrames(1);  // made[0] is gone
    game.GetWorld().Destroy(made[1]);  // made[1] goes at the end of this frame
    EXPECT_EQ(SimplePool::Spawn(prefab), survivor.Get()) << "expected both destroyed objects skipped";
    GameObject* fresh = SimplePool::Spawn(prefab);
    ASSERT_NE(fresh, nullptr);
    // Only made[1] is compared. No frame has run since it was marked, so its address is still
    // taken, whereas a new object could land where made[0] used to be.
    EXPECT_NE(fresh, made[1]);
    EXPECT_TRUE(fresh->ActiveSelf());
}

// Each case runs the same cycle on its own target: spawn, start a tween, let it move, despawn,
// spawn again, reset the scale, then wait longer than the tween would have lasted.
TEST_F(SimplePoolTest, ADespawnEndsEveryTweenAimedAtTheObjectBeforeItsNextShowing) {
    // A controller scales a pooled note (or a part of it); the note is despawned, handed out
    // again and reset to scale 1. No tween of the last showing may reach the new one.
    GameObject* note = game.GetWorld().CreateObject("Tweened", nullptr, game.GetWorld().TemplateScene());
    GameObject* part = game.GetWorld().CreateObject("Part", &note->GetTransform());
    part->AddComponent<PlaceProbe>();
    // This part is inactive from the start, so despawning the note does not change its state.
    // Cleanup that reacted only to objects turning inactive would miss its tween.
    game.GetWorld().CreateObject("Hidden", &note->GetTransform())->SetActive(false);
    // The tweens are started from an object outside the note that stays active, so they cannot end
    // merely because their starter was switched off.
    auto* controller = game.CreateObject("Controller")->AddComponent<lf::Component>();

    struct Case {
        const char* name;
        const char* target;  // "": the note itself, else the path of its part
        bool onComponent;    // aimed at the part's component, scaling its object through a setter
    };
    for (const Case& c : {Case{"the note", "", false}, Case{"a part", "Part", false},
                          Case{"a part hidden already", "Hidden", false}, Case{"a part's component", "Part", true}}) {
        GameObject* spawned = SimplePool::Spawn(note);
        ASSERT_NE(spawned, nullptr);
        lf::Transform* found = *c.target ? spawned->GetTransform().Find(c.target) : &spawned->GetTransform();
        ASSERT_NE(found, nullptr) << c.name;
        GameObject& target = found->Object();
        int completions = 0;
        lf::TweenHandle tween;
        if (c.onComponent) {
            PlaceProbe* probe = target.GetComponent<PlaceProbe>();
            // The setter hides which object is scaled. The probe passed as the target is the only
            // link from which the pool can tell that this tween belongs to the note.
            tween = lf::Tween(*controller).Float(probe, 1, 5, 0.5f, [probe](float v) {
                probe->GetTransform().SetLocalScale({v, v, v});
            });
        } else {
            tween = lf::Tween(*controller).Scale(target, 5.0f, 0.5f);
        }
        tween.OnComplete([&completions] { ++completions; });
        // The headless game steps about a sixtieth of a second per frame, so 10 frames are about
        // 0.17 s of the 0.5 s tween.
        game.RunFrames(10);
        // Proves that the tween really was moving the target; without this the checks after the
        // despawn could pass with no tween at all.
        ASSERT_GT(target.GetTransform().LocalScale().x, 1.0f) << c.name << ": expected the tween under way";

        SimplePool::Despawn(spawned);
        EXPECT_FALSE(tween.IsActive()) << c.name << ": expected the despawn to end the tween";
        EXPECT_EQ(SimplePool::Spawn(note), spawned) << c.name << ": expected the same note handed out again";
        // Reset by hand, as a controller would do for a new showing. The test does not count on
        // the pool to restore the scale.
        target.GetTransform().SetLocalScale(Vec3::One());
        // 40 frames are about 0.67 s, more than the whole tween, so one that survived would have
        // changed the scale and completed by now.
        game.RunFrames(40);
        EXPECT_EQ(target.GetTransform().LocalScale(), Vec3::One())
            << c.name << ": expected the new showing left at scale 1, got " << target.GetTransform().LocalScale().x;
        EXPECT_EQ(completions, 0) << c.name << ": expected no OnComplete of the old tween";
        // Returned so that the next case starts with the note waiting in the queue.
        SimplePool::Despawn(spawned);
    }
}

TEST_F(SimplePoolTest, DespawnDestroysObjectsNoPoolMade) {
    Ref<GameObject> loose = game.CreateObject("Loose");
    SimplePool::Despawn(loose.Get());
    // A null object is accepted and ignored.
    SimplePool::Despawn(nullptr);
    // Destruction takes effect at the end of a frame, so one must run before the Ref reads as
    // empty.
    game.RunFrames(1);
    EXPECT_FALSE(loose) << "expected an object without a pool destroyed";
}

TEST_F(SimplePoolTest, TypedSpawnIsKeyedByTheComponentsObject) {
    PlaceProbe* probe = prefab->GetComponent<PlaceProbe>();
    PlaceProbe* spawned = SimplePool::Spawn(probe, {4, 0, 0}, Quat::Identity());
    ASSERT_NE(spawned, nullptr);
    EXPECT_NE(spawned, probe);
    // A single entry shows that the copy woke once, already in place, and brought no records over
    // from the template's probe.
    ASSERT_EQ(spawned->enabledAt.size(), 1u);
    EXPECT_EQ(spawned->enabledAt[0], Vec3(4, 0, 0));
    SimplePool::Despawn(&spawned->Object());
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 1);
    EXPECT_EQ(SimplePool::Spawn(probe), spawned) << "expected the typed form to share the object's pool";
    // The type is spelled out because nullptr gives the compiler nothing to deduce it from.
    EXPECT_EQ(SimplePool::Spawn<PlaceProbe>(nullptr), nullptr);
}

TEST_F(SimplePoolTest, APooledObjectCanItselfBeATemplate) {
    // Its copies carry a copied PoolMember: they must belong to the new pool, not to none.
    GameObject* inner = SimplePool::Spawn(prefab);
    // The key is the object passed in, so this makes a second pool under inner, separate from the
    // one under prefab that inner came from.
    GameObject* copy = SimplePool::Spawn(inner);
    std::vector<SimplePool::PoolMember*> members;
    copy->GetComponents(members);
    EXPECT_EQ(members.size(), 1u) << "expected one PoolMember, got " << members.size();
    SimplePool::Despawn(copy);
    EXPECT_FALSE(copy->IsDestroyPending()) << "expected the copy returned to a pool, got it destroyed";
    EXPECT_EQ(SimplePool::GetStackCount(inner), 1);
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 0);
}

TEST_F(SimplePoolTest, ClearAllPoolTypeDestroysTheWaitingObjectsAndForgetsThePool) {
    {
        lf::LogCapture log;
        SimplePool::ClearAllPoolType(prefab);  // a new engine has no pools yet
        // Both messages are matched letter for letter, odd wording included, so changing the text
        // in the pool breaks this test.
        EXPECT_TRUE(log.Contains("pool null", lf::LogLevel::Info)) << log.Dump();
        EXPECT_TRUE(log.Contains("not ct,eturn", lf::LogLevel::Info)) << log.Dump();
    }
    std::vector<GameObject*> made = SimplePool::Preload(prefab, 2);
    Ref<GameObject> waiting0 = made[0], waiting1 = made[1];
    // Takes the front of the queue and leaves made[1] as the only object waiting when the pool is
    // cleared.
    Ref<GameObject> out = SimplePool::Spawn(prefab);  // made[0], now the user's
    ASSERT_EQ(out.Get(), made[0]);
    SimplePool::ClearAllPoolType(prefab);
    game.RunFrames(1);
    EXPECT_FALSE(waiting1) << "expected the waiting object destroyed";
    ASSERT_TRUE(out) << "expected the object in use kept";
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 0);

    // It goes back to its forgotten pool, and later spawns do not see it.
    SimplePool::Despawn(out.Get());
    // It still carries its PoolMember, so the despawn does not treat it as an object without a
    // pool, which would be destroyed.
    EXPECT_TRUE(out && !out->ActiveSelf()) << "expected it deactivated, not destroyed";
    GameObject* next = SimplePool::Spawn(prefab);
    EXPECT_NE(next, out.Get());
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 0);

    lf::LogCapture log;
    SimplePool::ClearAllPoolType(nullptr);
    // A null template returns before logging, unlike the unknown template at the start of the
    // test.
    EXPECT_EQ(log.Lines().size(), 0u) << log.Dump();
}

TEST_F(SimplePoolTest, ClearPoolForgetsPoolsButKeepsTheirObjects) {
    std::vector<GameObject*> made = SimplePool::Preload(prefab, 2);
    Ref<GameObject> kept = made[0];
    // Unlike ClearAllPoolType, this drops the pools of all templates and leaves the waiting
    // objects in the world, where no later spawn will find them.
    SimplePool::ClearPool();
    game.RunFrames(1);
    EXPECT_TRUE(kept) << "expected waiting objects not destroyed";
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 0);
    GameObject* next = SimplePool::Spawn(prefab);
    EXPECT_NE(next, made[0]);
    EXPECT_NE(next, made[1]);
}

// Does not use the fixture, because it needs two engines one after the other, with the first gone
// before the second is made.
TEST(SimplePoolEngineTest, EachNewEngineStartsWithoutPools) {
    {
        lf::test::HeadlessGame first;
        GameObject* t = first.CreateObject("T");
        SimplePool::Preload(t, 2);
        ASSERT_EQ(SimplePool::GetStackCount(t), 2);
    }
    lf::test::HeadlessGame second;
    lf::LogCapture log;
    // The log is what tells the cases apart: GetStackCount gives 0 both for a template without a
    // pool and for an engine with no pools.
    SimplePool::ClearAllPoolType(second.CreateObject("Other"));
    EXPECT_TRUE(log.Contains("pool null", lf::LogLevel::Info)) << "expected no pools in a new engine, log:\n"
                                                                << log.Dump();
}

}  // namespace
