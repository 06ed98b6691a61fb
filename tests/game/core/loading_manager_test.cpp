// Tests of the scene loader after start-up, loading the game scene again: the stored
// completion action is kept, replaced or cleared as the call asks, runs after the
// load-finished relay, and the overlay is shown again and hidden after the action.
#include "game/ui/loading_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/event_global_manager.h"
#include "game/screens/main_screen.h"
#include "game/ui/gui_manager.h"
#include "game/ui/ui_loading.h"
#include "tests/game/game_fixture.h"

namespace {

std::vector<std::string>& Order() {
    static std::vector<std::string> order;
    return order;
}
void OnFinished() { Order().push_back("finished"); }

TEST(LoadingManagerTest, CompletionActionIsKeptReplacedOrClearedAsAsked) {
    enum class Action { None, New };
    struct Case {
        const char* what;
        Action action;
        bool overrideNullAction;
        int showCount;                     // main screen shows after the second load
        std::vector<std::string> order;   // what ran at the end of the second load
        bool stored;                       // an action is stored for the scene afterwards
    } cases[] = {
        {"no action, keep the stored one", Action::None, false, 2, {"finished", "main screen"}, true},
        {"no action, override: cleared", Action::None, true, 1, {"finished"}, false},
        {"a new action replaces the stored one", Action::New, false, 1, {"finished", "new action"}, true},
        {"a new action with override", Action::New, true, 1, {"finished", "new action"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lf::test::HeadlessGame game;
        std::string error;
        ASSERT_TRUE(lf::test::LoadStartupScene(game, error)) << error;
        ASSERT_TRUE(lf::test::RunStartup(game));
        ASSERT_NE(lf::test::ShownMainScreen(), nullptr);
        // Put away, so that the stored action's showing of it can be seen.
        lf::test::ShownMainScreen()->Object().SetActive(false);

        LoadingManager* loader = LoadingManager::Instance();
        lf::Ref<UILoading> overlay = GUIManager::Instance()->LoadingUI;
        ASSERT_TRUE(overlay);
        EventGlobalManager::Instance()->OnFinishLoadScene.AddListener(&OnFinished);
        Order().clear();
        std::function<void()> action;
        if (c.action == Action::New) action = [] { Order().push_back("new action"); };
        const int showsBefore = 1;
        int shows = showsBefore;

        loader->LoadScene(SCENE_INDEX::Gameplay, action, c.overrideNullAction, false);
        EXPECT_TRUE(overlay->Object().ActiveSelf()) << "expected the overlay shown when the load starts";
        int frames = 0;
        while (loader->IsLoading() && frames < 600) {
            const bool before = lf::test::ShownMainScreen() != nullptr;
            game.RunFrames(1);
            ++frames;
            if (!before && lf::test::ShownMainScreen()) {
                Order().push_back("main screen");  // the stored action
                ++shows;
            }
        }
        ASSERT_FALSE(loader->IsLoading()) << "expected the load to end";
        EXPECT_EQ(shows, c.showCount) << "expected " << c.showCount - showsBefore << " more main screen shows, got "
                                      << shows - showsBefore;
        EXPECT_EQ(Order(), c.order);
        EXPECT_FALSE(overlay->Object().ActiveSelf()) << "expected the overlay hidden at the end of the load";
        auto it = loader->SceneLoadedSpecialAction.find(SCENE_INDEX::Gameplay);
        const bool stored = it != loader->SceneLoadedSpecialAction.end() && it->second;
        EXPECT_EQ(stored, c.stored) << "expected " << (c.stored ? "an action" : "no action") << " stored, got "
                                    << (stored ? "one" : "none");
    }
}

}  // namespace
