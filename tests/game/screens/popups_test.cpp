// Tests of the popups that close themselves: the warning and its timer, the no-network notice.
#include <gtest/gtest.h>

#include "game/screens/popup_nointernet.h"
#include "game/screens/popup_warning.h"
#include "game/ui/gui_manager.h"
#include "tests/game/game_fixture.h"

namespace {

struct StartedGame {
    lf::test::HeadlessGame game;
    // Start-up failure throws because a constructor cannot use the fatal ASSERT macros; the test
    // framework reports the exception as a failed test.
    StartedGame() {
        std::string error;
        if (!lf::test::LoadStartupScene(game, error) || !lf::test::RunStartup(game)) throw std::runtime_error(error);
    }
    // A missing panel counts as not shown, so callers need no null check of their own.
    bool Shown(UI_PANEL id) {
        UIPanel* p = GUIManager::Instance()->GetPanel(id);
        return p && p->Object().ActiveInHierarchy();
    }
};

TEST(PopupsTest, AWarningShownAgainTakesTheNewMessageAndRestartsItsTimer) {
    StartedGame g;
    PopupWarning::Show("first", 1.0f);
    g.game.RunFor(0.8);
    PopupWarning::Show("second", 1.0f);
    auto* warning = static_cast<PopupWarning*>(GUIManager::Instance()->GetPanel(UI_PANEL::PopupWarning));
    EXPECT_EQ(warning->MessageText->GetText(), "second");
    // Now 1.3 s after the first showing but 0.5 s after the second: a timer left from the first
    // would have closed it at 1.0 s.
    g.game.RunFor(0.5);
    EXPECT_TRUE(g.Shown(UI_PANEL::PopupWarning)) << "expected the close timer restarted by the second showing";
    // This makes 1.5 s since the second showing, past its 1 s.
    g.game.RunFor(1.0);
    EXPECT_FALSE(g.Shown(UI_PANEL::PopupWarning));

    PopupWarning::Show("stays", 0);
    g.game.RunFor(10);
    EXPECT_TRUE(g.Shown(UI_PANEL::PopupWarning)) << "expected a duration of 0 to schedule no close";
}

TEST(PopupsTest, TheNoNetworkNoticeClosesAfterThreeSeconds) {
    StartedGame g;
    PopupNointernet::Show();
    g.game.RunFor(2.9);
    EXPECT_TRUE(g.Shown(UI_PANEL::PopupNoInternet));
    // The total is 3.4 s, which leaves 0.4 s after the limit for the notice to go.
    g.game.RunFor(0.5);
    EXPECT_FALSE(g.Shown(UI_PANEL::PopupNoInternet)) << "expected the notice closed 3 s after it showed";
}

}  // namespace
