// The notice of unsaved progress follows the store's saves, whichever part of the game made
// them: shown with the reason of a failed save, shown again when the panels are cleared while the
// progress is still unsaved, its reason changed by the next failure, and gone with a save that
// succeeds.
#include <gtest/gtest.h>

#include <cerrno>

#include "engine/prefs/pref_store.h"
#include "game/core/database.h"
#include "game/screens/noti_unsaved.h"
#include "game/ui/gui_manager.h"
#include "tests/game/game_fixture.h"

namespace {

// The notice's text while it is shown; empty when it is not.
std::string Notice() {
    auto* panel = static_cast<NotiUnsaved*>(GUIManager::Instance()->GetPanel(UI_PANEL::NotiUnsaved));
    if (!panel || !panel->Object().ActiveInHierarchy() || !panel->MessageText) return "";
    return panel->MessageText->GetText();
}

TEST(UnsavedNoticeTest, FollowsTheStoresSaves) {
    lf::test::HeadlessGame game;
    std::string error;
    ASSERT_TRUE(lf::test::LoadStartupScene(game, error) && lf::test::RunStartup(game)) << error;
    lf::PrefStore& prefs = game.Eng().Prefs();
    EXPECT_EQ(Notice(), "") << "expected no notice while everything is saved";

    prefs.SetSaveFault(ENOSPC);
    EXPECT_FALSE(Database::SaveData());
    game.RunFrames(1);
    EXPECT_EQ(Notice(), "Progress not saved: disk full");

    GUIManager::Instance()->ClearGUI();
    game.RunFrames(2);
    EXPECT_EQ(Notice(), "Progress not saved: disk full") << "expected the notice back after the panels were cleared";

    prefs.SetSaveFault(EROFS);
    EXPECT_FALSE(prefs.Save());  // another part of the game saving the store
    game.RunFrames(1);
    EXPECT_EQ(Notice(), "Progress not saved: storage is read-only") << "expected the newest reason";

    prefs.SetSaveFault(0);
    EXPECT_TRUE(prefs.Save());
    game.RunFor(0.5);
    EXPECT_EQ(Notice(), "") << "expected the notice gone once a save succeeded";
}

}  // namespace
