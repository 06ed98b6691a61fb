// Tests of the real start-up on the shipped scenes and catalogue: the overlay is shown when
// the load starts and hidden exactly 0.05 s (three frames) after the completion action, the
// main screen is shown once, the frame rate is set, and the managers outlive the start-up
// scene while its own objects go with it.
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/object/world.h"
#include "game/core/event_global_manager.h"
#include "game/core/game_manager.h"
#include "game/ui/loading_manager.h"
#include "game/screens/splash_manager.h"
#include "game/screens/main_screen.h"
#include "game/ui/gui_manager.h"
#include "game/ui/ui_loading.h"
#include "tests/game/game_fixture.h"

namespace {

// Frame counts in this test rest on a step of 1/60 s. Checks that later lines depend on are
// ASSERTs, which end the test; the others are EXPECTs, so one wrong frame does not hide what the
// following frames do.
TEST(StartupTest, OverlayCoversTheLoadAndGoesThreeFramesAfterTheMainScreen) {
    lf::LogCapture log;
    lf::test::HeadlessGame game;
    std::string error;
    ASSERT_TRUE(lf::test::LoadStartupScene(game, error)) << error;
    ASSERT_NE(GUIManager::Instance(), nullptr);
    // Taken before the first frame and kept to the end, so the same overlay object is followed
    // through the scene switch. A Ref tests false once its object is destroyed, which the check
    // inside the loop relies on.
    lf::Ref<UILoading> overlay = GUIManager::Instance()->LoadingUI;
    ASSERT_TRUE(overlay) << "expected the start-up scene to give the panel manager its loading overlay";
    EXPECT_FALSE(overlay->Object().ActiveSelf()) << "expected the overlay hidden before the first frame";
    // Without this reading the 60 seen after the first frame could have been there from the start.
    EXPECT_EQ(game.Clock().TargetFrameRate(), -1);

    // One frame has to be enough to wire the relay, raise the load start and show the overlay. If
    // the event were raised before the panel manager listened, the overlay would still be hidden
    // here.
    game.RunFrames(1);
    EXPECT_TRUE(overlay->Object().ActiveSelf())
        << "expected the overlay shown by the load-start relay on the first frame (the panel manager wired first)";
    // A count of 0 would leave the event without effect, and 2 would mean the handler was added
    // twice.
    EXPECT_EQ(EventGlobalManager::Instance()->OnStartLoadScene.ListenerCount(), 1u);
    EXPECT_EQ(EventGlobalManager::Instance()->OnFinishLoadScene.ListenerCount(), 1u);
    EXPECT_EQ(game.Clock().TargetFrameRate(), 60) << "expected the target frame rate set on the first frame";
    ASSERT_NE(LoadingManager::Instance(), nullptr);
    EXPECT_TRUE(LoadingManager::Instance()->IsLoading());
    EXPECT_EQ(LoadingManager::Instance()->loading, overlay.Get()) << "expected the loader to take the panel manager's overlay";

    // Frame by frame until the main screen is shown: the overlay stays up all along.
    int frame = 1;
    // The count starts at 1 because one frame has already run. The limit of 600 frames, 10 s,
    // turns a load that never ends into a failure instead of a hang.
    while (!lf::test::ShownMainScreen() && frame < 600) {
        game.RunFrames(1);
        ++frame;
        // Asked again after the step, because the frame just run may be the one that shows the
        // main screen, and this check is about the frames before it.
        if (!lf::test::ShownMainScreen()) {
            ASSERT_TRUE(overlay) << "expected the overlay to survive the scene switch";
            EXPECT_TRUE(overlay->Object().ActiveSelf()) << "expected the overlay up during the load, got it hidden on frame " << frame;
        }
    }
    ASSERT_TRUE(lf::test::ShownMainScreen()) << "expected the main screen shown once the game scene was in";
    // 0.25 s is 15 frames of 1/60 s, and the first frame is counted too: 1 + 15 = 16. A smaller
    // number means the wait was cut short.
    EXPECT_GE(frame, 16) << "expected the load to wait 0.25 s before it starts";
    EXPECT_EQ(game.Eng().Scenes().ActiveBuildIndex(), 1) << "expected the game scene in when the main screen shows";

    // The completion action ran on this frame; 0.05 s is three frames of 1/60 s.
    for (int after = 0; after < 3; ++after) {
        // Checked before each step, so with after at 0, 1 and 2 the overlay must still be up, and
        // the third step leads to the frame where it must be hidden. Hiding a frame early fails
        // the last pass; hiding a frame late fails the check after the loop.
        EXPECT_TRUE(overlay->Object().ActiveSelf())
            << "expected the overlay up " << after << " frames after the completion action, got it hidden";
        game.RunFrames(1);
    }
    EXPECT_FALSE(overlay->Object().ActiveSelf()) << "expected the overlay hidden three frames after the completion action";
    EXPECT_FALSE(LoadingManager::Instance()->IsLoading());

    // Another 180 frames give a late event the time to show itself, such as a second main screen
    // on the stack or the overlay coming back.
    game.RunFor(3.0);
    EXPECT_TRUE(lf::test::ShownMainScreen());
    EXPECT_EQ(GUIManager::Instance()->ScreenStack.size(), 1u) << "expected the main screen alone on the stack";
    EXPECT_FALSE(overlay->Object().ActiveSelf());
    EXPECT_FALSE(game.Eng().QuitRequested());
    EXPECT_EQ(log.Count(lf::LogLevel::Error), 0u) << log.Dump();
    EXPECT_EQ(log.Count(lf::LogLevel::Warning), 0u) << log.Dump();
}

TEST(StartupTest, ManagersSurviveTheSceneSwitchAndTheStartupSceneGoes) {
    lf::test::HeadlessGame game;
    std::string error;
    ASSERT_TRUE(lf::test::LoadStartupScene(game, error)) << error;
    game.RunFrames(1);
    lf::World& world = game.GetWorld();

    // Held as Refs rather than plain pointers, so that after the switch each can be asked whether
    // its object still exists.
    lf::Ref<GameManager> gm = GameManager::Instance();
    lf::Ref<GUIManager> gui = GUIManager::Instance();
    lf::Ref<EventGlobalManager> hub = EventGlobalManager::Instance();
    lf::Ref<LoadingManager> loader = LoadingManager::Instance();
    lf::Ref<SplashManager> splash = SplashManager::Instance();
    // The splash manager has to be there now, or the later check that it has gone would pass
    // without proving anything.
    ASSERT_TRUE(gm && gui && hub && loader && splash);
    EXPECT_TRUE(gm->CatalogueAccepted()) << "expected the shipped catalogue accepted";
    EXPECT_EQ(gm->Object().Name(), "GameManager") << "expected the scene's game manager, not a new one";
    EXPECT_EQ(hub->Object().Name(), "EventGlobalManager") << "expected the scene's relay hub, not a new one";
    EXPECT_EQ(loader->Object().Name(), "(singleton) LoadingManager") << "expected the loader made on first use";
    lf::Ref<lf::Camera> startupCamera = gui->MainCamera;
    ASSERT_TRUE(startupCamera);

    ASSERT_TRUE(lf::test::RunStartup(game));
    ASSERT_EQ(game.Eng().Scenes().ActiveBuildIndex(), 1);

    // The rows are filled in after the start-up has run, so they hold the state after the switch,
    // next to the instance taken before it. The pointers are void* so that managers of different
    // types fit one table; each row compares two of the same type.
    struct Manager {
        const char* name;
        bool alive;
        size_t count;
        bool persistent;
        void* now;
        void* before;
    } managers[] = {
        {"GameManager", bool(gm), world.FindObjectsOfType<GameManager>().size(),
         gm && gm->Object().SceneHandle() == world.PersistentScene(), GameManager::Instance(), gm.Get()},
        {"GUIManager", bool(gui), world.FindObjectsOfType<GUIManager>().size(),
         gui && gui->Object().SceneHandle() == world.PersistentScene(), GUIManager::Instance(), gui.Get()},
        {"EventGlobalManager", bool(hub), world.FindObjectsOfType<EventGlobalManager>().size(),
         hub && hub->Object().SceneHandle() == world.PersistentScene(), EventGlobalManager::Instance(), hub.Get()},
        {"LoadingManager", bool(loader), world.FindObjectsOfType<LoadingManager>().size(),
         loader && loader->Object().SceneHandle() == world.PersistentScene(), LoadingManager::Instance(), loader.Get()},
    };
    for (const Manager& m : managers) {
        EXPECT_TRUE(m.alive) << m.name << ": expected it to survive the scene switch";
        // A second copy would not show in the other columns: the old instance could be alive,
        // persistent and current while a duplicate from the new scene stood beside it.
        EXPECT_EQ(m.count, 1u) << m.name << ": expected one, got " << m.count;
        EXPECT_TRUE(m.persistent) << m.name << ": expected it kept across scene loads";
        EXPECT_EQ(m.now, m.before) << m.name << ": expected the same instance after the switch";
    }
    EXPECT_FALSE(splash) << "expected the splash manager to go with the start-up scene";
    EXPECT_EQ(SplashManager::Instance(), nullptr);
    EXPECT_EQ(hub->OnStartLoadScene.ListenerCount(), 1u) << "expected the relay wiring kept";

    // The panel manager re-bound to the game scene's camera.
    EXPECT_FALSE(startupCamera) << "expected the start-up scene's camera gone";
    ASSERT_TRUE(gui->MainCamera) << "expected the panel manager bound to the game scene's camera";
    // The camera must belong to the loaded scene, unlike the manager that holds it, which lives in
    // the persistent scene.
    EXPECT_EQ(gui->MainCamera->Object().SceneHandle(), world.ActiveScene());
}

// Goes through the start-up scene twice, which brings a second set of managers into a world that
// still holds the first, and checks that one set is left.
TEST(StartupTest, ReloadingTheStartupSceneEndsWithOneOfEachManager) {
    lf::LogCapture log;
    lf::test::HeadlessGame game;
    std::string error;
    ASSERT_TRUE(lf::test::LoadStartupScene(game, error)) << error;
    ASSERT_TRUE(lf::test::RunStartup(game));
    lf::World& world = game.GetWorld();
    // Kept from before the reload, both to tell the new panel manager from the old one and to see
    // at the end that the old objects were destroyed.
    lf::Ref<GUIManager> oldGui = GUIManager::Instance();
    lf::Ref<GameManager> oldGm = GameManager::Instance();
    oldGui->ReloadScene();
    // The start-up scene comes again, then the game scene, behind an overlay all along.
    auto backOnTheNewManager = [&] {
        GUIManager* gui = GUIManager::Instance();
        // The comparison with the old manager matters because the first start-up already left the
        // game scene in and the main screen shown. Without it the loop could end before the reload
        // had done anything.
        return gui && gui != oldGui.Get() && game.Eng().Scenes().ActiveBuildIndex() == 1 && lf::test::ShownMainScreen();
    };
    int hiddenFrames = 0;
    for (int frame = 0; frame < 600 && !backOnTheNewManager(); ++frame) {
        game.RunFrames(1);
        // Asked for again on each frame, since the instance changes during the loop. A frame with
        // no manager, or with a manager that has no overlay, counts as uncovered too.
        GUIManager* gui = GUIManager::Instance();
        if (!backOnTheNewManager() && !(gui && gui->LoadingUI && gui->LoadingUI->Object().ActiveSelf())) ++hiddenFrames;
    }
    EXPECT_EQ(hiddenFrames, 0) << "expected an overlay up until the main screen came back, got " << hiddenFrames
                               << " frames without";
    ASSERT_TRUE(backOnTheNewManager()) << "expected the main screen of the new panel manager once the game scene was in";
    // The main screen comes back before the overlay goes, so the test runs on for 60 frames, well
    // past the three the overlay needs, before it looks at the end state.
    game.RunFor(1.0);

    struct Count {
        const char* name;
        size_t found;
        // Means something only together with a count of one: with two objects, the result would
        // depend on which of them the search happened to return.
        bool isInstance;
    } counts[] = {
        {"GameManager", world.FindObjectsOfType<GameManager>().size(),
         world.FindObjectOfType<GameManager>() == GameManager::Instance()},
        {"GUIManager", world.FindObjectsOfType<GUIManager>().size(),
         world.FindObjectOfType<GUIManager>() == GUIManager::Instance()},
        {"EventGlobalManager", world.FindObjectsOfType<EventGlobalManager>().size(),
         world.FindObjectOfType<EventGlobalManager>() == EventGlobalManager::Instance()},
        {"LoadingManager", world.FindObjectsOfType<LoadingManager>().size(),
         world.FindObjectOfType<LoadingManager>() == LoadingManager::Instance()},
    };
    for (const Count& c : counts) {
        EXPECT_EQ(c.found, 1u) << c.name << ": expected one after the reload, got " << c.found;
        EXPECT_TRUE(c.isInstance) << c.name << ": expected Instance() to be the one that is there";
    }
    EXPECT_FALSE(oldGui) << "expected the panel manager that was replaced to be gone, with its panels";
    EXPECT_FALSE(oldGm) << "expected the game manager that was replaced to be gone";
    EXPECT_EQ(game.Eng().Scenes().ActiveBuildIndex(), 1) << "expected the game scene in again";
    ASSERT_NE(GUIManager::Instance(), nullptr);
    ASSERT_TRUE(GUIManager::Instance()->LoadingUI);
    EXPECT_FALSE(GUIManager::Instance()->LoadingUI->Object().ActiveSelf()) << "expected the overlay hidden at the end";
    EXPECT_EQ(EventGlobalManager::Instance()->OnStartLoadScene.ListenerCount(), 1u);
    EXPECT_EQ(log.Count(lf::LogLevel::Error), 0u) << log.Dump();
}

}  // namespace
