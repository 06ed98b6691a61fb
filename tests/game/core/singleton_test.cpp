// Tests of the single-instance bases: creation on first use under "(singleton) " and the
// type's name, scene objects registering themselves, the quit notification, several active
// objects of one type, destroyed instances, and the two lighter bases.
#include "game/core/singleton.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/object/world.h"
#include "game/core/event_global_manager.h"
#include "game/ui/loading_manager.h"
#include "game/ui/gui_manager.h"
#include "tests/game/game_fixture.h"

namespace {

// A manager whose creation step does not register it, as a subclass may choose.
class UnregisteredTwin : public Singleton<UnregisteredTwin> {
protected:
    // The empty body replaces the base's creation step, so adding this component leaves no
    // instance registered. The first Instance() call then has to search the world, which is the
    // path the tests with several objects need.
    void Awake() override {}
};

// The two lighter bases differ in when a placed object registers and in which scene an object made
// by the getter lives. The last test of this group checks both.
class SceneLocal : public SingletonDestroy<SceneLocal> {};
class KeptAround : public SingletonDontDestroy<KeptAround> {};

// Works by counting the world's objects around the calls: the first lookup must add exactly one
// and the next three none. The caller passes the type's name as text because the created object's
// name is built from it. The type must have no instance yet. A failed ASSERT here leaves only this
// helper, not the calling test.
template <class T>
void ExpectCreatedOnFirstUse(lf::test::HeadlessGame& game, const std::string& typeName) {
    SCOPED_TRACE(typeName);
    lf::World& world = game.GetWorld();
    // The count has to be taken before the first lookup, since that lookup creates the object.
    const size_t before = world.ObjectCount();
    T* first = T::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(world.ObjectCount(), before + 1) << "expected exactly one new object";
    EXPECT_EQ(first->Object().Name(), "(singleton) " + typeName);
    // The persistent scene is the one whose objects outlive a scene load, so the handle is enough
    // to check this without loading anything.
    EXPECT_EQ(first->Object().SceneHandle(), world.PersistentScene()) << "expected it kept across scene loads";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(T::Instance(), first) << "expected later calls to return the same instance";
    EXPECT_EQ(world.ObjectCount(), before + 1) << "expected no object from later calls";
}

TEST(SingletonTest, FirstUseCreatesOneNamedObjectKeptAcrossLoads) {
    // The capture is made before the game, so messages logged while the game starts would also
    // fail the check for an empty log.
    lf::LogCapture log;
    lf::test::HeadlessGame game;
    // The three types are looked up in turn, each expecting one new object, so creating one
    // manager must not bring a later one into being as a side effect.
    ExpectCreatedOnFirstUse<EventGlobalManager>(game, "EventGlobalManager");
    ExpectCreatedOnFirstUse<GUIManager>(game, "GUIManager");
    ExpectCreatedOnFirstUse<LoadingManager>(game, "LoadingManager");
    EXPECT_EQ(log.Lines().size(), 0u) << log.Dump();

    // The counts are read once, while the table is built and after all three managers exist. Zero
    // everywhere therefore also means that creating the panel manager or the loader adds no
    // listener; the panel manager's wiring waits for its Init call.
    EventGlobalManager* hub = EventGlobalManager::Instance();
    struct Named {
        const char* name;
        size_t listeners;
    } relays[] = {
        {"OnStartLoadScene", hub->OnStartLoadScene.ListenerCount()},
        {"OnFinishLoadScene", hub->OnFinishLoadScene.ListenerCount()},
        {"OnUpdateSetting", hub->OnUpdateSetting.ListenerCount()},
        {"OnStartPlay", hub->OnStartPlay.ListenerCount()},
        {"OnEndPlay", hub->OnEndPlay.ListenerCount()},
        {"OnActiveTarget", hub->OnActiveTarget.ListenerCount()},
        {"OnActiveEffectScore", hub->OnActiveEffectScore.ListenerCount()},
        {"OnContinue", hub->OnContinue.ListenerCount()},
        {"OnStartEffectBonus", hub->OnStartEffectBonus.ListenerCount()},
        {"OnEndEffectBonus", hub->OnEndEffectBonus.ListenerCount()},
    };
    for (const Named& r : relays) EXPECT_EQ(r.listeners, 0u) << r.name << ": expected a new hub's relay empty";
}

// The start-up scene already holds a hub, so the lookup must return that one. The name without the
// "(singleton) " prefix and the unchanged object count tell a found hub from a created one.
TEST(SingletonTest, SceneObjectsRegisterThemselvesAtCreation) {
    lf::test::HeadlessGame game;
    std::string error;
    ASSERT_TRUE(lf::test::LoadStartupScene(game, error)) << error;
    lf::World& world = game.GetWorld();
    // Counted after the scene is loaded, so that only an object added by the lookup would change
    // it.
    const size_t before = world.ObjectCount();
    EventGlobalManager* hub = EventGlobalManager::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->Object().Name(), "EventGlobalManager") << "expected the start-up scene's hub";
    EXPECT_EQ(hub->Object().SceneHandle(), world.PersistentScene()) << "expected it kept across loads from its creation";
    EXPECT_EQ(world.ObjectCount(), before);
}

// Both managers are created before the quit, so the null results below come from the quit
// notification and not from a type that was never used.
TEST(SingletonTest, AfterTheQuitNotificationNothingIsFoundOrCreated) {
    lf::test::HeadlessGame game;
    EventGlobalManager* hub = EventGlobalManager::Instance();
    GUIManager* gui = GUIManager::Instance();
    ASSERT_TRUE(hub && gui);
    game.Eng().Quit();
    const size_t before = game.GetWorld().ObjectCount();

    // The capture starts after the quit, which keeps any messages from the quit itself out of the
    // warning count.
    lf::LogCapture log;
    EXPECT_EQ(EventGlobalManager::Instance(), nullptr) << "expected none after quit, got the hub";
    EXPECT_EQ(GUIManager::Instance(), nullptr) << "expected none after quit";
    EXPECT_EQ(EventGlobalManager::Instance(), nullptr);
    EXPECT_EQ(game.GetWorld().ObjectCount(), before) << "expected nothing created after quit";
    const std::string hubWarning =
        "[Singleton] Instance 'EventGlobalManager' already destroyed on application quit. Won't create again - returning null.";
    const std::string guiWarning =
        "[Singleton] Instance 'GUIManager' already destroyed on application quit. Won't create again - returning null.";
    EXPECT_TRUE(log.Contains(hubWarning, lf::LogLevel::Warning)) << "expected the warning '" << hubWarning << "', got:\n" << log.Dump();
    EXPECT_TRUE(log.Contains(guiWarning, lf::LogLevel::Warning)) << log.Dump();
    // Three lookups were made, two of the hub and one of the panel manager, so the warning is
    // repeated on every lookup and not given once per type.
    EXPECT_EQ(log.Count(lf::LogLevel::Warning), 3u) << "expected one warning per lookup, got:\n" << log.Dump();
    EXPECT_TRUE(Singleton<EventGlobalManager>::ApplicationIsQuitting());
}

// The inactive object is created first on purpose: if the search counted inactive objects, it
// would be the first match and the result would not be the object named "First".
TEST(SingletonTest, TwoActiveObjectsAndNoInstanceGiveOneErrorAndTheFirst) {
    lf::test::HeadlessGame game;
    lf::World& world = game.GetWorld();
    UnregisteredTwin* dormant = game.CreateObject("Dormant")->AddComponent<UnregisteredTwin>();
    dormant->Object().SetActive(false);
    UnregisteredTwin* first = game.CreateObject("First")->AddComponent<UnregisteredTwin>();
    UnregisteredTwin* second = game.CreateObject("Second")->AddComponent<UnregisteredTwin>();
    const size_t before = world.ObjectCount();

    lf::LogCapture log;
    // Nothing registered itself, so this call searches, finds two active objects, logs the error
    // and settles on the first.
    UnregisteredTwin* found = UnregisteredTwin::Instance();
    EXPECT_EQ(found, first) << "expected the first active object, got " << (found ? found->Object().Name() : "none");
    EXPECT_TRUE(log.Contains("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                             "Reopening the scene might fix it.",
                             lf::LogLevel::Error))
        << log.Dump();
    EXPECT_EQ(log.Count(lf::LogLevel::Error), 1u) << log.Dump();
    // The first lookup remembers what it found, so these calls do not search again. A repeated
    // search would log the error again and break the count below.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(UnregisteredTwin::Instance(), first);
    EXPECT_EQ(log.Lines().size(), 1u) << "expected later lookups silent, got:\n" << log.Dump();
    EXPECT_EQ(world.ObjectCount(), before) << "expected nothing created";
    // The lookup itself moves the chosen object to the persistent scene. The other active object
    // is neither moved nor destroyed.
    EXPECT_EQ(first->Object().SceneHandle(), world.PersistentScene()) << "expected the one found kept across loads";
    EXPECT_NE(second->Object().SceneHandle(), world.PersistentScene()) << "expected the other left as it was";
}

// One active and one inactive object must not count as two, so the error about several instances
// stays silent.
TEST(SingletonTest, OneActiveObjectAmongInactiveOnesIsFoundWithoutAMessage) {
    lf::test::HeadlessGame game;
    UnregisteredTwin* dormant = game.CreateObject("Dormant")->AddComponent<UnregisteredTwin>();
    dormant->Object().SetActive(false);
    UnregisteredTwin* active = game.CreateObject("Active")->AddComponent<UnregisteredTwin>();
    lf::LogCapture log;
    EXPECT_EQ(UnregisteredTwin::Instance(), active);
    EXPECT_EQ(log.Lines().size(), 0u) << log.Dump();
}

TEST(SingletonTest, ADestroyedInstanceCountsAsAbsent) {
    lf::test::HeadlessGame game;
    // A Ref is used in place of a plain pointer because it turns empty when its object is
    // destroyed, which the test checks before asking for a new instance.
    lf::Ref<GUIManager> old = GUIManager::Instance();
    game.GetWorld().Destroy(&old->Object());
    // One frame is run so that the destruction has taken effect before the reference is tested.
    game.RunFrames(1);
    ASSERT_FALSE(old);
    GUIManager* fresh = GUIManager::Instance();
    ASSERT_NE(fresh, nullptr) << "expected a new instance once the old one was destroyed";
    // The prefix shows that this instance was made by the getter, as no scene object was there to
    // be found.
    EXPECT_EQ(fresh->Object().Name(), "(singleton) GUIManager");
    EXPECT_EQ(GUIManager::Instance(), fresh);
}

TEST(SingletonTest, LighterBasesFindOrCreateAndKeepTheirObjectWhereTheyShould) {
    lf::test::HeadlessGame game;
    lf::World& world = game.GetWorld();

    // SingletonDestroy: registers at creation; one made by the getter belongs to the scene.
    SceneLocal* placed = game.CreateObject("Placed")->AddComponent<SceneLocal>();
    EXPECT_EQ(SceneLocal::Instance(), placed);
    // Clearing the registration while the object still exists forces the next lookup to search the
    // world, so finding the same object proves the search and not the stored pointer.
    SceneLocal::SetInstance(nullptr);
    SceneLocal* again = SceneLocal::Instance();
    EXPECT_EQ(again, placed) << "expected the active scene object found";
    // With the only object gone the next lookup can find nothing and has to create one.
    world.Destroy(&placed->Object());
    game.RunFrames(1);
    SceneLocal* made = SceneLocal::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Object().SceneHandle(), world.ActiveScene()) << "expected the made object to belong to the scene";

    // SingletonDontDestroy: a scene object registers only when looked up; a made one is kept.
    KeptAround* inScene = game.CreateObject("InScene")->AddComponent<KeptAround>();
    EXPECT_EQ(KeptAround::Instance(), inScene);
    // Being found does not move the object, unlike with the full Singleton base, where the lookup
    // puts the found object in the persistent scene.
    EXPECT_NE(inScene->Object().SceneHandle(), world.PersistentScene()) << "expected a found scene object left in its scene";
    world.Destroy(&inScene->Object());
    game.RunFrames(1);
    KeptAround* kept = KeptAround::Instance();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Object().SceneHandle(), world.PersistentScene()) << "expected the made object kept across loads";
    EXPECT_EQ(KeptAround::Instance(), kept);
}

}  // namespace
