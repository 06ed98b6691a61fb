// Tests of the panel manager: panels made once on their layer, panels that cannot be made,
// the screen stack (a screen asked for again, a deeper screen brought to the top, going
// back), the popup list and the popup queue, templates, ClearGUI, ShowGUI and HideGUI, the
// pointer test, and layouts that bind a callback to an operation the panel does not have.
#include "game/ui/gui_manager.h"

#include <gtest/gtest.h>

#include "engine/app/engine.h"
#include "engine/log/log.h"
#include "engine/ui/rect_transform.h"
#include "game/core/event_global_manager.h"
#include "game/ui/ui_panel.h"
#include "tests/game/ui/panel_fixture.h"

namespace {

using paneltest::AllPanels;
using paneltest::FreePlayPanel;
using paneltest::LayoutOf;
using paneltest::MainPanel;
using paneltest::PanelLayout;
using paneltest::PanelWorld;
using paneltest::PausePopup;
using paneltest::Shown;
using paneltest::StartPopup;
using paneltest::StoryPanel;
using paneltest::Text;
using paneltest::WarningPopup;
using Names = std::vector<std::string>;

// All test panels, with `settings` added to the one of `id`.
std::vector<PanelLayout> PanelsWith(UI_PANEL id, const lf::Json& settings) {
    std::vector<PanelLayout> layouts = AllPanels();
    for (PanelLayout& s : layouts) {
        // The new settings replace whatever AllPanels gave this panel, they are not merged into
        // it, so a test has to pass every setting it depends on. An id that no layout has leaves
        // the list as it was.
        if (s.id == id) s.settings = settings;
    }
    return layouts;
}

// NewPanel places and registers a panel without running its appear operation, while the Show
// functions of the panel classes go through the whole showing. The test uses both ways on the same
// manager to prove that they share one panel object per identifier.
TEST(GUIManagerTest, EachPanelIsMadeOnceOnItsLayerAndComesBackAsTheSameObject) {
    PanelWorld w(AllPanels());
    ASSERT_TRUE(w.Loaded()) << w.LoadLog();
    GUIManager& gui = w.Gui();
    EXPECT_EQ(gui.GetPanel(UI_PANEL::MainScreen), nullptr) << "expected no panel before the first request";

    UIPanel* main = gui.NewPanel(UI_PANEL::MainScreen);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(w.Panel<MainPanel>()->ownAppears, 0) << "expected NewPanel not to run the appear operation";
    EXPECT_TRUE(Shown(*main));
    EXPECT_EQ(main->Object().GetTransform().Parent(), &gui.LayerScreen->GetTransform())
        << "expected a screen under LayerScreen";
    UIPanel* pause = gui.NewPanel(UI_PANEL::PopupPause);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->Object().GetTransform().Parent(), &gui.LayerPopup->GetTransform())
        << "expected a popup under LayerPopup";
    EXPECT_EQ(w.Screens(), Names{"MainScreen"}) << "expected popups to leave the stack, got " << Text(w.Screens());
    EXPECT_EQ(w.Popups(), Names{"PopupPause"});

    // The next screen hides the main screen; asking for the main screen again re-uses it.
    StoryPanel::Show();
    EXPECT_FALSE(Shown(*main));
    EXPECT_EQ(w.Popups(), Names{"PopupPause"}) << "expected screens to leave the popup list, got " << Text(w.Popups());
    // Counted while the main screen is hidden but still on the layer. Asking for it again must
    // leave the count alone and only change its place: if the main and story screens are the two
    // children, the main screen goes from index 0 to index 1, which is the count less one.
    const size_t children = gui.LayerScreen->GetTransform().ChildCount();
    EXPECT_EQ(MainPanel::Show(), main) << "expected the same panel object";
    EXPECT_TRUE(Shown(*main));
    EXPECT_EQ(gui.LayerScreen->GetTransform().ChildCount(), children) << "expected no new copy";
    EXPECT_EQ(main->Object().GetTransform().SiblingIndex(), static_cast<int>(children) - 1)
        << "expected the panel moved to the last place of its layer";
    // The main screen, the pause popup and the story screen: the repeated request for the main
    // screen adds no fourth entry.
    EXPECT_EQ(gui.initiedPanels.size(), 3u);
    EXPECT_EQ(gui.GetCurrentScreen(), main);
    EXPECT_EQ(gui.GetTopPopup(), pause);
    EXPECT_EQ(w.Game().GetWorld().FindObjectsOfType<GUIManager>(true).size(), 1u)
        << "expected the panels to find the scene's manager, not make another";
}

// A request that fails must fail before the manager touches the stack, the popup list or the
// current screen. So each case first shows the main screen, and afterwards finds it still shown,
// never closed, and the only panel registered.
TEST(GUIManagerTest, APanelThatCannotBeMadeLogsAnErrorNamingItAndChangesNothing) {
    struct Case {
        UI_PANEL id;
        const char* what;
        const char* named;
    };
    // The cases fail for different reasons. An identifier without a name is reported by its number
    // in quotes, here '9', and PlayScreen is a proper identifier for which the test layouts hold
    // no template.
    const Case cases[] = {
        {UI_PANEL::NONE, "no layer", "NONE"},
        {static_cast<UI_PANEL>(9), "an unused value", "'9'"},
        {UI_PANEL::PlayScreen, "no template", "PlayScreen"},
        {UI_PANEL::PopupPause, "no popup layer canvas", "PopupPause"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own world, because the popup case takes a layer away from the
        // manager and the counts below start from a single panel.
        PanelWorld w(AllPanels());
        ASSERT_TRUE(w.Loaded()) << w.LoadLog();
        GUIManager& gui = w.Gui();
        MainPanel* main = MainPanel::Show();
        ASSERT_NE(main, nullptr);
        // The popup has a template, so the missing canvas is the one reason left for its failure.
        if (c.id == UI_PANEL::PopupPause) gui.LayerPopup = nullptr;
        // The capture starts after the main screen is up, so the single error counted below
        // belongs to the failing request alone.
        lf::LogCapture log;
        EXPECT_EQ(gui.NewPanel(c.id), nullptr);
        EXPECT_EQ(log.Count(lf::LogLevel::Error), 1u) << log.Dump();
        EXPECT_TRUE(log.ContainsText(c.named)) << "expected the error to name " << c.named << ", got " << log.Dump();
        EXPECT_EQ(gui.GetPanel(c.id), nullptr) << "expected nothing registered";
        EXPECT_EQ(gui.initiedPanels.size(), 1u);
        EXPECT_EQ(w.Screens(), Names{"MainScreen"}) << "got " << Text(w.Screens());
        EXPECT_EQ(w.Popups(), Names{});
        EXPECT_TRUE(Shown(*main)) << "expected the current screen left shown";
        EXPECT_EQ(main->disappears, 0);
    }
}

// The identifier picks the template and the template argument picks the class to return. When the
// two do not match, the caller gets null and an error instead of a pointer of the wrong type.
TEST(GUIManagerTest, ShowingAPanelAsAnotherClassIsAnError) {
    PanelWorld w(AllPanels());
    ASSERT_TRUE(w.Loaded()) << w.LoadLog();
    lf::LogCapture log;
    EXPECT_EQ(UIPanel::NewPanelAs<StoryPanel>(UI_PANEL::MainScreen), nullptr);
    EXPECT_TRUE(log.Contains("The panel of 'MainScreen' is not of the class that shows it", lf::LogLevel::Error))
        << log.Dump();
}

// Showing the current screen again closes it first and then shows the same object. With TO_TOP
// that close starts an out-animation which the new showing has to stop, with NONE there is no such
// animation, and both must end with the screen shown.
TEST(GUIManagerTest, AskingForTheCurrentScreenAgainKeepsItShownAndReplaysItsInAnimation) {
    for (const char* out : {"TO_TOP", "NONE"}) {
        SCOPED_TRACE(std::string("animOut ") + out);
        PanelWorld w(PanelsWith(UI_PANEL::MainScreen, {{"animIn", "FROM_LEFT"}, {"animOut", out}}));
        ASSERT_TRUE(w.Loaded()) << w.LoadLog();
        MainPanel* main = MainPanel::Show();
        ASSERT_NE(main, nullptr);
        // Thirty frames are enough for the first in-animation to end, which the count of 1
        // confirms. Otherwise the start position checked below could be left over from the first
        // showing.
        w.Frames(30);
        ASSERT_EQ(main->inDone, 1);

        EXPECT_EQ(MainPanel::Show(), main);
        EXPECT_EQ(main->disappears, 1) << "expected the screen closed before it is shown again";
        EXPECT_TRUE(Shown(*main));
        EXPECT_TRUE(paneltest::Near(paneltest::RootPosition(*main), {-1080, 0, 0}))
            << "expected the in-animation from its start, got " << Text(paneltest::RootPosition(*main));
        EXPECT_EQ(w.Screens(), Names{"MainScreen"}) << "got " << Text(w.Screens());
        // Much longer than either animation needs, so an out-animation left running would have
        // ended by now, hidden the screen and raised outDone.
        w.Frames(90);
        EXPECT_TRUE(Shown(*main)) << "expected the screen still shown";
        EXPECT_EQ(main->inDone, 2);
        EXPECT_EQ(main->outDone, 0) << "expected the out-animation stopped";
    }
}

// Each request takes the screen out of its place and puts it on top. From main, story, free play,
// asking for main gives story, free play, main; asking for free play then gives story, main, free
// play, and asking for it once more changes nothing.
TEST(GUIManagerTest, AScreenDeeperInTheStackMovesToTheTopAndTheOthersKeepTheirOrder) {
    PanelWorld w(AllPanels());
    ASSERT_TRUE(w.Loaded()) << w.LoadLog();
    MainPanel* main = MainPanel::Show();
    StoryPanel* story = StoryPanel::Show();
    FreePlayPanel* free = FreePlayPanel::Show();
    ASSERT_TRUE(main && story && free);
    EXPECT_EQ(w.Screens(), (Names{"MainScreen", "StoryModeScreen", "FreePlayScreen"}));

    MainPanel::Show();
    EXPECT_EQ(w.Screens(), (Names{"StoryModeScreen", "FreePlayScreen", "MainScreen"})) << "got " << Text(w.Screens());
    FreePlayPanel::Show();
    EXPECT_EQ(w.Screens(), (Names{"StoryModeScreen", "MainScreen", "FreePlayScreen"})) << "got " << Text(w.Screens());
    FreePlayPanel::Show();
    EXPECT_EQ(w.Screens(), (Names{"StoryModeScreen", "MainScreen", "FreePlayScreen"})) << "got " << Text(w.Screens());
    EXPECT_TRUE(Shown(*free));
    EXPECT_FALSE(Shown(*main));
    EXPECT_FALSE(Shown(*story));

    // The same rule as a function of a stack (bottom first).
    struct Case {
        std::vector<UIPanel*> stack;
        UIPanel* top;
        Names expected;
    };
    // The last case moves a screen that is not in the stack: it is not added, and the stack comes
    // back as it was. The others move the bottom, the middle, the top and a sole element.
    const Case cases[] = {
        {{main, story, free}, main, {"StoryModeScreen", "FreePlayScreen", "MainScreen"}},
        {{main, story, free}, story, {"MainScreen", "FreePlayScreen", "StoryModeScreen"}},
        {{main, story, free}, free, {"MainScreen", "StoryModeScreen", "FreePlayScreen"}},
        {{main}, main, {"MainScreen"}},
        {{main, story}, free, {"MainScreen", "StoryModeScreen"}},
    };
    for (const Case& c : cases) {
        std::vector<lf::Ref<UIPanel>> stack(c.stack.begin(), c.stack.end());
        Names got;
        for (const auto& p : GUIManager::MakeElementToTopStack(c.top, stack))
            got.push_back(std::string(lf::EnumName(p->GetID())));
        EXPECT_EQ(got, c.expected) << "moving " << lf::EnumName(c.top->GetID()) << ": expected " << Text(c.expected)
                                   << ", got " << Text(got);
    }
}

// The request comes 10 frames into the out-animation, when the main screen is still shown but no
// longer current. It has to cancel that animation, or its end would hide the screen that has just
// become current again.
TEST(GUIManagerTest, AScreenAskedForWhileItAnimatesOutStaysShown) {
    PanelWorld w(PanelsWith(UI_PANEL::MainScreen, {{"animIn", "FROM_TOP"}, {"animOut", "TO_TOP"}}));
    ASSERT_TRUE(w.Loaded()) << w.LoadLog();
    MainPanel* main = MainPanel::Show();
    ASSERT_NE(main, nullptr);
    w.Frames(30);
    StoryPanel* story = StoryPanel::Show();
    ASSERT_NE(story, nullptr);
    w.Frames(10);
    ASSERT_TRUE(Shown(*main)) << "expected the main screen still animating out";

    MainPanel::Show();
    EXPECT_EQ(w.Screens(), (Names{"StoryModeScreen", "MainScreen"})) << "got " << Text(w.Screens());
    EXPECT_FALSE(Shown(*story));
    // The out-animation has been moving the panel for 10 frames, so finding it exactly at the
    // start of FROM_TOP, 1920 up, shows that the in-animation begins anew and does not carry on
    // from where the panel was.
    EXPECT_TRUE(paneltest::Near(paneltest::RootPosition(*main), {0, 1920, 0}))
        << "expected the in-animation from its start, got " << Text(paneltest::RootPosition(*main));
    w.Frames(90);
    EXPECT_TRUE(Shown(*main)) << "expected the stopped out-animation not to hide the screen";
    EXPECT_EQ(main->outDone, 0);
    // One completion from the first showing and one from the second; the interrupted out-animation
    // adds none to outDone.
    EXPECT_EQ(main->inDone, 2);
}

// The popup list follows the same rule as the screen stack, so pause, start becomes start, pause
// when pause is asked for again. Unlike screens, popups do not hide one another, and the order on
// the layer has to follow the list so that the top popup is also drawn on top.
TEST(GUIManagerTest, APopupAskedForTwiceIsListedOnceAsTheTopPopup) {
    PanelWorld w(AllPanels());
    ASSERT_TRUE(w.Loaded()) << w.LoadLog();
    PausePopup* pause = PausePopup::Show();
    StartPopup* start = StartPopup::Show();
    ASSERT_TRUE(pause && start);
    EXPECT_EQ(w.Popups(), (Names{"PopupPause", "PopupStart"}));
    EXPECT_EQ(PausePopup::Show(), pause);
    EXPECT_EQ(w.Popups(), (Names{"PopupStart", "PopupPause"})) << "got " << Text(w.Popups());
    EXPECT_EQ(w.Gui().GetTopPopup(), pause);
    EXPECT_GT(pause->Object().GetTransform().SiblingIndex(), start->Object().GetTransform().SiblingIndex())
        << "expected the popup asked for last drawn above the other";
    EXPECT_TRUE(Shown(*start)) << "expected the other popup to stay shown";
}

TEST(GUIManagerTest, DismissingPopupsClosesThemAndTakesThemOffTheList) {
    PanelWorld w(AllPanels());
    ASSERT_TRUE(w.Loaded()) << w.LoadLog();
    GUIManager& gui = w.Gui();
    PausePopup* pause = PausePopup::Show();
    StartPopup* start = StartPopup::Show();
    ASSERT_TRUE(pause && start);
    // Captures all the dismissals below, those with nothing to do included, since a popup that was
    // never made, one no longer listed and an empty list must each be passed over without a log
    // line.
    lf::LogCapture log;
    gui.DismissTopPopup();
    EXPECT_EQ(w.Popups(), Names{"PopupPause"}) << "got " << Text(w.Popups());
    EXPECT_FALSE(Shown(*start));
    gui.DismissPanelByID(UI_PANEL::PopupWarning);  // never made: nothing
    gui.Dismiss(start);                            // not listed: nothing
    EXPECT_EQ(w.Popups(), Names{"PopupPause"});
    gui.DismissPanelByID(UI_PANEL::PopupPause);
    EXPECT_EQ(w.Popups(), Names{});
    EXPECT_FALSE(Shown(*pause));
    // The list is empty by now, so this call has no top popup to close.
    gui.DismissTopPopup();
    EXPECT_EQ(log.Lines().size(), 0u) << log.Dump();
}

// An action runs inside AddPopupQueue when the popup list is empty; otherwise it waits for a close
// that leaves the list empty. Waiting actions run in the order they were added.
TEST(GUIManagerTest, ThePopupQueueRunsAtOnceWhenNoPopupIsShownAndOneActionPerClose) {
    PanelWorld w(AllPanels());
    ASSERT_TRUE(w.Loaded()) << w.LoadLog();
    GUIManager& gui = w.Gui();
    std::vector<std::string> ran;
    // This action shows a popup itself, which puts an entry on the list and is what makes the next
    // two actions wait.
    gui.AddPopupQueue([&] {
        ran.push_back("pause");
        PausePopup::Show();
    });
    ASSERT_EQ(ran, Names{"pause"}) << "expected the action run inside the call";
    EXPECT_TRUE(gui.QueuePopup.empty());
    gui.AddPopupQueue([&] {
        ran.push_back("start");
        StartPopup::Show();
    });
    gui.AddPopupQueue([&] {
        ran.push_back("warning");
        WarningPopup::Show();
    });
    EXPECT_EQ(ran, Names{"pause"}) << "expected the actions to wait while a popup is shown, got " << Text(ran);
    EXPECT_EQ(gui.QueuePopup.size(), 2u);

    // The close takes the pause popup off the list, finds the list empty and runs the first
    // waiting action. That action shows the start popup, and the warning stays queued until this
    // one closes in turn.
    w.Panel<PausePopup>()->Close();
    ASSERT_EQ(ran, (Names{"pause", "start"})) << "expected one action per close, got " << Text(ran);
    EXPECT_EQ(w.Popups(), Names{"PopupStart"});
    // The queue is looked at on events such as a close, not polled each frame, so time passing
    // must not start the next action.
    w.Frames(5);
    EXPECT_EQ(ran, (Names{"pause", "start"})) << "expected nothing run by frames alone";
    w.Panel<StartPopup>()->Close();
    EXPECT_EQ(ran, (Names{"pause", "start", "warning"}));
    EXPECT_EQ(w.Popups(), Names{"PopupWarning"});
    EXPECT_TRUE(gui.QueuePopup.empty());
}

// The queue check belongs to the closing of a panel and looks only at the popup list, not at what
// is visible. Closing a screen can therefore run a queued action while a popup taken off the list
// is still on display.
TEST(GUIManagerTest, AScreenChangeRunsTheQueueWhenThePopupListIsEmpty) {
    PanelWorld w(AllPanels());
    ASSERT_TRUE(w.Loaded()) << w.LoadLog();
    GUIManager& gui = w.Gui();
    // A current screen is needed here, because it is the closing of this screen, when the story
    // screen replaces it, that checks the queue.
    MainPanel::Show();
    PausePopup* pause = PausePopup::Show();
    int ran = 0;
    gui.AddPopupQueue([&] { ++ran; });
    ASSERT_EQ(ran, 0);
    // Unlike DismissTopPopup and DismissPanelByID, which also hide the popup, Dismiss only removes
    // the list entry.
    gui.Dismiss(pause);  // off the list, still shown
    EXPECT_EQ(ran, 0) << "expected Dismiss not to check the queue";
    StoryPanel::Show();
    EXPECT_EQ(ran, 1) << "expected the close of the replaced screen to run the queued action";
    EXPECT_TRUE(Shown(*pause)) << "expected the popup to stay shown over the new screen";
}

// Calling an empty std::function throws std::bad_function_call, so such an action has to be turned
// away when it is added, not when its turn comes.
TEST(GUIManagerTest, AnEmptyPopupActionIsRefusedWithAWarningAndBlocksNothing) {
    PanelWorld w(AllPanels());
    ASSERT_TRUE(w.Loaded()) << w.LoadLog();
    GUIManager& gui = w.Gui();
    // With a popup listed, an accepted action would wait in the queue, so the empty queue below
    // means that the action was refused and not that it had already run.
    PausePopup* pause = PausePopup::Show();
    lf::LogCapture log;
    gui.AddPopupQueue(std::function<void()>());
    EXPECT_EQ(log.Count(lf::LogLevel::Warning), 1u) << log.Dump();
    EXPECT_TRUE(log.ContainsText("AddPopupQueue")) << "expected the warning to name AddPopupQueue, got " << log.Dump();
    EXPECT_TRUE(gui.QueuePopup.empty()) << "expected nothing queued, got " << gui.QueuePopup.size() << " actions";
    int ran = 0;
    gui.AddPopupQueue([&] { ++ran; });
    pause->Close();
    // Had the empty action been queued, this one close would have been spent on it and the counter
    // would still be 0.
    EXPECT_EQ(ran, 1) << "expected the next action to run at the next close";
}

// A closing popup leaves the list at once, though it stays visible until its fade ends. The queue
// goes by the list, so the two popups overlap on the screen for a while.
TEST(GUIManagerTest, APopupClosingWithAnOutAnimationLetsTheQueuedPopupAppearAtOnce) {
    PanelWorld w(PanelsWith(UI_PANEL::PopupPause, {{"animOut", "FADE_ALPHA"}}));
    ASSERT_TRUE(w.Loaded()) << w.LoadLog();
    GUIManager& gui = w.Gui();
    PausePopup* pause = PausePopup::Show();
    ASSERT_NE(pause, nullptr);
    gui.AddPopupQueue([] { StartPopup::Show(); });
    // No start popup exists yet, which shows that the action is waiting and that the close below
    // is what runs it.
    ASSERT_EQ(gui.GetPanel(UI_PANEL::PopupStart), nullptr);

    pause->Close();
    StartPopup* start = w.Panel<StartPopup>();
    ASSERT_NE(start, nullptr) << "expected the queued popup shown inside the close";
    EXPECT_EQ(w.Popups(), Names{"PopupStart"}) << "got " << Text(w.Popups());
    EXPECT_TRUE(Shown(*pause)) << "expected the first popup still fading out";
    EXPECT_TRUE(Shown(*start));
    w.Frames(30);
    EXPECT_FALSE(Shown(*pause));
    EXPECT_TRUE(Shown(*start));
}

// Two templates carry the same identifier but differ in file, object name and animInTime, so the
// copy made shows which one was used: 0.25 for the later, 0.5 for the earlier.
TEST(GUIManagerTest, TheLastTemplateOfAnIdentifierWins) {
    std::vector<PanelLayout> layouts = AllPanels();
    PanelLayout first = LayoutOf(UI_PANEL::PopupStart, {{"animInTime", 0.5}});
    first.file = "panels/start_first.json";
    first.objectName = "StartFirst";
    PanelLayout second = LayoutOf(UI_PANEL::PopupStart, {{"animInTime", 0.25}});
    second.file = "panels/start_second.json";
    second.objectName = "StartSecond";
    // The stock template of this identifier has to go first, so that just the two made here
    // compete.
    std::erase_if(layouts, [](const PanelLayout& s) { return s.id == UI_PANEL::PopupStart; });
    // Inserting at the second place needs at least one layout left after the removal. The first
    // template goes near the front and the second to the very end, so their order in the list is
    // certain.
    layouts.insert(layouts.begin() + 1, first);
    layouts.push_back(second);
    PanelWorld w(layouts);
    ASSERT_TRUE(w.Loaded()) << w.LoadLog();
    GUIManager& gui = w.Gui();

    UIPanel* templ = gui.GetTemplate(UI_PANEL::PopupStart);
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(templ->Object().Name(), "StartSecond") << "expected the later template";
    UIPanel* made = gui.NewPanel(UI_PANEL::PopupStart);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, templ) << "expected a copy, not the template";
    EXPECT_EQ(made->Object().Name(), "StartSecond");
    EXPECT_FLOAT_EQ(made->animInTime, 0.25f);
    EXPECT_EQ(gui.GetTemplate(UI_PANEL::PlayScreen), nullptr) << "expected none without a template";
    // Done last, because without the list no template can be found any more, not even one that
    // exists, such as the main screen's.
    gui.Templates = nullptr;
    EXPECT_EQ(gui.GetTemplate(UI_PANEL::MainScreen), nullptr) << "expected none without a template list";
}

TEST(GUIManagerTest, LayersByPanelType) {
    PanelWorld w(AllPanels());
    ASSERT_TRUE(w.Loaded()) << w.LoadLog();
    GUIManager& gui = w.Gui();
    const std::pair<PANEL_TYPE, lf::Canvas*> cases[] = {
        {PANEL_TYPE::SCREEN, gui.LayerScreen.Get()},
        {PANEL_TYPE::POPUP, gui.LayerPopup.Get()},
        {PANEL_TYPE::NOTIFICATION, gui.LayerNotify.Get()},
        {PANEL_TYPE::LOADING, gui.LayerLoading.Get()},
        {PANEL_TYPE::NONE, nullptr},
        {PANEL_TYPE::UI, nullptr},
    };
    for (const auto& [type, layer] : cases) {
        EXPECT_EQ(gui.GetRootByType(type), layer) << "type " << lf::EnumName(type);
    }
    // The table compares pointers, so a layer missing from the scene would match a null result and
    // pass. This rules that out for the loading layer.
    EXPECT_NE(gui.LayerLoading.Get(), nullptr);
}

// ClearGUI hides panels or starts their out-animations without running the disappear operations,
// and it leaves the bookkeeping alone. The cleared story screen is therefore still the current one
// for the next request, which closes it again only if it is still shown.
TEST(GUIManagerTest, ClearGUIClosesEveryPanelButLeavesTheStackAndTheLists) {
    struct Case {
        const char* what;
        int framesBeforeNextScreen;
        int storyDisappears;  // after the next screen
    };
    const Case cases[] = {
        {"the old current screen has finished its out-animation: it is not closed again", 30, 0},
        {"the old current screen still animates out: it is closed again", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The story screen and the start popup get out-animations and the pause popup gets none,
        // so one call of ClearGUI covers panels that vanish at once and panels that linger.
        std::vector<PanelLayout> layouts = PanelsWith(UI_PANEL::StoryModeScreen, {{"animOut", "TO_TOP"}});
        for (PanelLayout& s : layouts) {
            if (s.id == UI_PANEL::PopupStart) s.settings = {{"animOut", "FADE_ALPHA"}};
        }
        PanelWorld w(layouts);
        ASSERT_TRUE(w.Loaded()) << w.LoadLog();
        GUIManager& gui = w.Gui();
        MainPanel* main = MainPanel::Show();
        StoryPanel* story = StoryPanel::Show();
        PausePopup* pause = PausePopup::Show();
        StartPopup* start = StartPopup::Show();
        ASSERT_TRUE(main && story && pause && start);

        gui.ClearGUI();
        EXPECT_TRUE(Shown(*story)) << "expected the current screen animating out";
        EXPECT_FALSE(Shown(*pause));
        EXPECT_TRUE(Shown(*start)) << "expected the popup fading out";
        EXPECT_EQ(w.Screens(), (Names{"MainScreen", "StoryModeScreen"})) << "got " << Text(w.Screens());
        EXPECT_EQ(w.Popups(), (Names{"PopupPause", "PopupStart"})) << "got " << Text(w.Popups());
        // The counts cannot be negative, so a sum of 0 means 0 for each of the three panels.
        EXPECT_EQ(story->disappears + pause->disappears + start->disappears, 0)
            << "expected ClearGUI not to run the disappear operations";

        // After 30 frames the story screen has finished moving out and is hidden, so the next
        // screen does not close it and its count stays 0. After 0 frames it is still shown, is
        // closed once more and the count becomes 1.
        w.Frames(c.framesBeforeNextScreen);
        FreePlayPanel::Show();
        EXPECT_EQ(story->disappears, c.storyDisappears);
        EXPECT_EQ(w.Screens(), (Names{"MainScreen", "StoryModeScreen", "FreePlayScreen"}))
            << "got " << Text(w.Screens());
        w.Frames(30);
        EXPECT_FALSE(Shown(*main));
        EXPECT_FALSE(Shown(*story));
        EXPECT_FALSE(Shown(*start));
    }
}

// Going back removes the top screen and shows the one below. A screen such as story only gets its
// in-animation again, while the main screen, the last one left, is shown through the
// ShowMainScreen hook, also when the stack holds one screen or none.
TEST(GUIManagerTest, GoingBackShowsTheScreenBelowWithoutItsRefresh) {
    PanelWorld w(PanelsWith(UI_PANEL::StoryModeScreen, {{"animIn", "FROM_LEFT"}}));
    ASSERT_TRUE(w.Loaded()) << w.LoadLog();
    GUIManager& gui = w.Gui();
    MainPanel* main = MainPanel::Show();
    StoryPanel* story = StoryPanel::Show();
    FreePlayPanel* free = FreePlayPanel::Show();
    ASSERT_TRUE(main && story && free);
    w.Frames(30);
    // The main screen as the panel manager shows it: through its hook, here the test panel's.
    static int mainScreenShows = 0;
    void (*const shippedHook)() = GUIManager::ShowMainScreen;
    GUIManager::ShowMainScreen = [] {
        ++mainScreenShows;
        MainPanel::Show();
    };
    // The hook is static and outlives this test. A destructor puts the old one back even when a
    // failing ASSERT leaves the function early, so later tests do not call this lambda.
    struct Restore {
        void (*hook)();
        ~Restore() { GUIManager::ShowMainScreen = hook; }
    } restore{shippedHook};
    // The static counter keeps its value if the test runs more than once in a process, so the
    // checks below compare against this starting value and not against 0.
    const int mainShows = mainScreenShows;
    const int storyInDone = story->inDone;  // its first in-animation ended with its hiding

    // The stack goes from main, story, free play to main, story. The screen left is closed in
    // full, with its disappear operation, and the hook is not used because the screen below is not
    // the main one.
    free->GoBack();
    EXPECT_EQ(w.Screens(), (Names{"MainScreen", "StoryModeScreen"})) << "got " << Text(w.Screens());
    EXPECT_FALSE(Shown(*free));
    EXPECT_EQ(free->disappears, 1);
    EXPECT_TRUE(Shown(*story));
    EXPECT_EQ(story->ownAppears, 1) << "expected the screen's own appear operation (its refresh) not run again";
    EXPECT_TRUE(paneltest::Near(paneltest::RootPosition(*story), {-1080, 0, 0}))
        << "expected its in-animation started, got " << Text(paneltest::RootPosition(*story));
    w.Frames(30);
    EXPECT_EQ(story->inDone, storyInDone + 1) << "expected its in-animation played";
    EXPECT_EQ(mainScreenShows, mainShows);

    // Removing story leaves only the main screen, so the first call of the hook falls here.
    gui.GoBackLastScreen();
    EXPECT_EQ(mainScreenShows, mainShows + 1) << "expected the main screen shown through its hook";
    EXPECT_EQ(w.Screens(), Names{"MainScreen"});
    EXPECT_FALSE(Shown(*story));

    gui.GoBackLastScreen();
    EXPECT_EQ(mainScreenShows, mainShows + 2) << "expected the main screen shown again from a stack of one";
    EXPECT_EQ(w.Screens(), Names{"MainScreen"});
    EXPECT_TRUE(Shown(*main)) << "expected the main screen shown again";

    lf::LogCapture log;
    // Clearing the stack by hand makes the case of having nothing to go back to. The manager falls
    // back to the main screen and reports it with one warning, not an error.
    gui.ScreenStack.clear();
    gui.GoBackLastScreen();
    EXPECT_EQ(mainScreenShows, mainShows + 3) << "expected an empty stack to show the main screen";
    EXPECT_EQ(log.Count(lf::LogLevel::Warning), 1u) << log.Dump();
    EXPECT_EQ(log.Count(lf::LogLevel::Error), 0u) << log.Dump();
}

TEST(GUIManagerTest, HideGUIAndShowGUISwitchTheScreenAndPopupLayers) {
    PanelWorld w(AllPanels());
    ASSERT_TRUE(w.Loaded()) << w.LoadLog();
    GUIManager& gui = w.Gui();
    lf::Canvas* layers[] = {gui.LayerScreen.Get(), gui.LayerPopup.Get(), gui.LayerNotify.Get(), gui.LayerLoading.Get()};
    // The values expected from Enabled() after HideGUI, in the order of the layers above: false
    // for the screen and popup canvases, true for the notification and loading canvases, which
    // stay on.
    const bool hidden[] = {false, false, true, true};
    gui.HideGUI();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(layers[i]->Enabled(), hidden[i]) << "after HideGUI: " << layers[i]->Object().Name();
    gui.ShowGUI();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(layers[i]->Enabled()) << "after ShowGUI: " << layers[i]->Object().Name();
}

// An element counts only if it lies on the UI layer and its canvas is switched on. Each case moves
// the pointer with a platform event and then asks the manager.
TEST(GUIManagerTest, ThePointerIsOverAnElementOnlyOverAUIElement) {
    std::vector<PanelLayout> layouts = AllPanels();
    lf::Json decor = paneltest::BlockerObject("Decor");
    // The element is moved off the UI layer and placed away from the button, so pointing at it
    // tests the layer rule by itself. It has to be in the layout before the world is built from
    // it.
    decor["layer"] = "Default";
    decor["position"] = {0, 600, 0};
    decor["components"][0] = {{"type", "RectTransform"}, {"sizeDelta", {300, 300}}};
    layouts[0].content.push_back(decor);
    PanelWorld w(layouts);
    ASSERT_TRUE(w.Loaded()) << w.LoadLog();
    GUIManager& gui = w.Gui();
    MainPanel* main = MainPanel::Show();
    ASSERT_NE(main, nullptr);
    lf::UISystem& ui = w.Eng().UI();
    // Turns an element's place into the screen point that a pointer event needs. The path is taken
    // below the main panel and must exist, since the result is used without a check.
    auto pointAt = [&](const char* path) {
        lf::Transform* t = main->Object().GetTransform().Find(path);
        return ui.ScreenPointOf(*t->Object().GetComponent<lf::RectTransform>());
    };
    struct Case {
        const char* what;
        lf::Vec2 screen;
        bool hideGui;
        bool expected;
    };
    // All points are worked out here, while the GUI is still shown. The first and last cases share
    // one point, so only the hidden layers can make their answers differ.
    const Case cases[] = {
        {"over the button", pointAt("Root/btnX"), false, true},
        {"over empty space", {20, 20}, false, false},
        {"over an element on another layer", pointAt("Root/Decor"), false, false},
        {"over the button with the GUI hidden", pointAt("Root/btnX"), true, false},
    };
    for (const Case& c : cases) {
        if (c.hideGui) gui.HideGUI();
        w.Eng().PushEvent({lf::PlatformEvent::Kind::PointerMove, c.screen});
        // The pushed event takes effect when a frame runs, so asking for the result before this
        // would still use the old pointer position.
        w.Frames(1);
        EXPECT_EQ(gui.HasElementAtMousePos(), c.expected) << c.what;
        // Switches the layers back on for the next case; after a case that hid nothing it changes
        // nothing.
        gui.ShowGUI();
    }
}

// Callbacks are bound by name while the scene loads, so a wrong name stops the load and does not
// wait for a click or the end of an animation. The error has to lead to the layout file, the
// missing operation and the exact setting.
TEST(GUIManagerTest, ALayoutCallingAnOperationThePanelLacksFailsToLoadNamingFileAndOperation) {
    struct Case {
        const char* what;
        lf::Json settings;
        lf::Json content;
        const char* name;
        const char* setting;
    };
    // The last field is the place the error must point to. A panel setting is named by component
    // and setting, a button by its object path as well, and [0] is the index of the call in its
    // list, here the first.
    const Case cases[] = {
        {"an in-completion callback",
         {{"animInCompletedEvent", lf::Json::array({{{"call", "OnShownMissing"}}})}},
         lf::Json::array(),
         "OnShownMissing",
         "TestPopupPause.animInCompletedEvent[0]"},
        {"an out-completion callback",
         {{"animOutCompletedEvent", lf::Json::array({{{"call", "ButtonStart"}}})}},
         lf::Json::array(),
         "ButtonStart",
         "TestPopupPause.animOutCompletedEvent[0]"},
        {"a button", lf::Json::object(),
         lf::Json::array({paneltest::ButtonObject("btnPlay", {0, 0}, {200, 100}, "OnClickPlayMissing")}),
         "OnClickPlayMissing", "/PopupPause/Root/btnPlay: Button.onClick[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PanelLayout> layouts = AllPanels();
        // The three changes go by position and rely on the pause popup being the fourth layout of
        // AllPanels; a new order there needs a new index here.
        layouts[3].settings = c.settings;  // PopupPause
        layouts[3].content = c.content;
        layouts[3].completionCalls = false;
        PanelWorld w(layouts);
        EXPECT_FALSE(w.Loaded()) << "expected the scene not to load";
        EXPECT_NE(w.LoadLog().find("panels/PopupPause.json"), std::string::npos)
            << "expected the error to name the template file, got " << w.LoadLog();
        const std::string operation = std::string("no operation '") + c.name + "'";
        EXPECT_NE(w.LoadLog().find(operation), std::string::npos)
            << "expected the error to say " << operation << ", got " << w.LoadLog();
        EXPECT_NE(w.LoadLog().find(c.setting), std::string::npos)
            << "expected the error to name the setting " << c.setting << ", got " << w.LoadLog();
    }
}

}  // namespace

namespace {

// Init empties three of the four layers and connects the manager to the scene-load events. Calling
// it twice in one frame must give the same result as calling it once.
TEST(GUIManagerTest, InitClearsTheScreenPopupAndNotificationLayersAndWiresTheLoadRelays) {
    PanelWorld world(AllPanels());
    ASSERT_TRUE(world.Loaded()) << world.LoadLog();
    GUIManager& gui = world.Gui();
    lf::World& objects = world.Eng().GetWorld();
    for (lf::Canvas* layer : {gui.LayerScreen.Get(), gui.LayerPopup.Get(), gui.LayerNotify.Get(), gui.LayerLoading.Get()}) {
        ASSERT_NE(layer, nullptr);
        // Every layer gets a child of its own, so the zero counts below come from Init and not
        // from layers that were empty to begin with.
        objects.CreateObject("Leftover", &layer->GetTransform());
    }
    // Taken after the extra child was added, so the loading layer has to keep that one too.
    const int loadingChildren = gui.LayerLoading->GetTransform().ChildCount();
    gui.Init();
    gui.Init();  // a second wiring registers nothing twice
    world.Frames(1);  // removal comes at the end of the frame
    EXPECT_EQ(gui.LayerScreen->GetTransform().ChildCount(), 0);
    EXPECT_EQ(gui.LayerPopup->GetTransform().ChildCount(), 0);
    EXPECT_EQ(gui.LayerNotify->GetTransform().ChildCount(), 0);
    EXPECT_EQ(gui.LayerLoading->GetTransform().ChildCount(), loadingChildren)
        << "expected the loading layer's children to stay";
    auto* hub = EventGlobalManager::Instance();
    // Listeners registered by both calls of Init would give 2 here, and each scene load would then
    // be relayed twice.
    EXPECT_EQ(hub->OnStartLoadScene.ListenerCount(), 1u);
    EXPECT_EQ(hub->OnFinishLoadScene.ListenerCount(), 1u);
}

}  // namespace
