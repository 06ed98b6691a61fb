// Tests of the driver's view of the panels: the screens, popups and active panels of a
// snapshot, the texts and buttons of the shown panels under "Panel/name" and
// "Panel/rowN/name" keys, the buttons it refuses to press and why, and a real press through
// the driver that runs the handler bound in the layout.
#include "game/ui/panel_inspector.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/app/driver.h"
#include "engine/app/driver_script.h"
#include "engine/app/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/game_driver_hooks.h"
#include "tests/game/ui/panel_fixture.h"

namespace {

using paneltest::ButtonObject;
using paneltest::MainPanel;
using paneltest::PanelLayout;
using paneltest::PanelWorld;
using paneltest::PausePopup;
using paneltest::Shown;
using paneltest::StartPopup;
using paneltest::StoryPanel;

// A container that fills its parent, so wrapping widgets in it adds a level to their path without
// shrinking the area they are placed in. The extra components follow the RectTransform.
lf::Json Group(const std::string& name, lf::Json children, lf::Json extra = lf::Json::array()) {
    lf::Json components = lf::Json::array(
        {lf::Json{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}});
    for (const auto& c : extra) components.push_back(c);
    return lf::Json{{"name", name}, {"components", components}, {"children", std::move(children)}};
}

// The main screen: a button with a label, a list of two rows, an object whose name only looks
// like a row, a button that is not interactable, one that is inactive, and one under an alpha
// group that blocks interaction. The start popup covers the screen, with a close button.
std::vector<PanelLayout> InspectorPanels() {
    std::vector<PanelLayout> layouts = paneltest::AllPanels();
    lf::Json hidden = paneltest::LabelObject("txtHidden", "secret");
    // An inactive label beside an active button in the same row: its text must be missing from the
    // snapshot while the row's other widgets are listed.
    hidden["active"] = false;
    lf::Json row1 = Group("row1", {ButtonObject("btnBuy", {300, 300}, {200, 100}, "", "txtPrice", "200"), hidden});
    lf::Json off = ButtonObject("btnOff", {-300, -600}, {200, 100}, "OnClickX");
    // Index 2 is the Button in what ButtonObject builds, after the RectTransform and the Image.
    off["components"][2]["interactable"] = false;
    lf::Json gone = ButtonObject("btnGone", {300, -600}, {200, 100}, "OnClickX");
    gone["active"] = false;
    // Refers to the main screen's content inside the vector, which already holds btnX from
    // AllPanels; the groups and buttons below are added to it. The reference stays valid because
    // no layout is added to the vector meanwhile.
    lf::Json& main = layouts[0].content;
    main.push_back(Group(
        "List",
        lf::Json::array(
            {Group("row0", lf::Json::array({ButtonObject("btnBuy", {-300, 300}, {200, 100}, "", "txtPrice", "100")})),
             row1})));
    // "rowX" has no number after "row", so it must not become part of the key: the button is
    // expected as "MainScreen/btnOther".
    main.push_back(Group("rowX", lf::Json::array({ButtonObject("btnOther", {0, 600}, {200, 100}, "")})));
    main.push_back(off);
    main.push_back(gone);
    // The button's own interactable setting is left alone here; only the CanvasGroup on its parent
    // blocks it, so the inspector has to look at the ancestors too.
    main.push_back(Group("Locked", lf::Json::array({ButtonObject("btnLocked", {0, -800}, {200, 100}, "OnClickX")}),
                         lf::Json::array({{{"type", "CanvasGroup"}, {"interactable", false}}})));
    layouts[1].content = paneltest::MainContent();  // the story screen has a btnX too
    // Index 4 is the start popup. The blocker comes before the button in the list, and the button
    // must still take touches although both lie in the same place.
    layouts[4].content = lf::Json::array({paneltest::BlockerObject("Blocker"),
                                          ButtonObject("btnClose", {0, 0}, {300, 120}, "Close", "txtClose", "Close")});
    return layouts;
}

// The story screen is shown first and the main screen second, so both are in the stack but only
// the main one is active, and the story screen's btnX must not appear. The pause popup has no
// content, so it adds no widgets and leaves the main screen's buttons able to react.
TEST(PanelInspectorTest, SnapshotListsTheStackThePopupsAndTheWidgetsOfShownPanels) {
    PanelWorld w(InspectorPanels());
    ASSERT_TRUE(w.Loaded()) << w.LoadLog();
    StoryPanel::Show();
    MainPanel::Show();
    PausePopup::Show();
    PanelInspector inspector(w.Gui());
    lf::Json out = lf::Json::object();
    inspector.SnapshotPanels(out);
    inspector.SnapshotWidgets(out);

    // Buttons that cannot react are still listed, with false, whereas the inactive btnGone and
    // txtHidden have no entry at all. List and other plain containers do not show up in the keys,
    // but numbered rows do.
    const lf::Json expected = {
        {"screens", {"StoryModeScreen", "MainScreen"}},
        {"popups", lf::Json::array({"PopupPause"})},
        {"active", {"MainScreen", "PopupPause"}},
        {"texts",
         {{"MainScreen/txtX", "Go"}, {"MainScreen/row0/txtPrice", "100"}, {"MainScreen/row1/txtPrice", "200"}}},
        {"buttons",
         {{"MainScreen/btnX", true},
          {"MainScreen/row0/btnBuy", true},
          {"MainScreen/row1/btnBuy", true},
          {"MainScreen/btnOther", true},
          {"MainScreen/btnOff", false},
          {"MainScreen/btnLocked", false}}},
    };
    for (const char* key : {"screens", "popups", "active", "texts", "buttons"}) {
        // A missing section reads as null and fails the comparison with a message, instead of
        // ending the test with an exception. Sections other than the five named are not looked at.
        EXPECT_EQ(out.value(key, lf::Json()), expected[key])
            << key << ": expected " << expected[key].dump() << ", got " << out.value(key, lf::Json()).dump();
    }
}

// Texts of one name: captions of two buttons, two siblings, a shown and a hidden one, and one
// per list row; and a popup whose blocker covers the screen's buttons.
TEST(PanelInspectorTest, EveryTextAndButtonHasAKeyOfItsOwnAndACoveredButtonDoesNotReact) {
    std::vector<PanelLayout> layouts = paneltest::AllPanels();
    lf::Json hidden = paneltest::LabelObject("txtNote", "hidden");
    hidden["active"] = false;
    layouts[0].content = lf::Json::array(
        {ButtonObject("btnA", {-300, 600}, {200, 100}, "OnClickX", "Label", "A"),
         ButtonObject("btnB", {300, 600}, {200, 100}, "", "Label", "B"), paneltest::LabelObject("txtGold", "12"),
         Group("Panel", {paneltest::LabelObject("Label", "one"), paneltest::LabelObject("Label", "two")}),
         Group("Group1", {hidden}), Group("Group2", {paneltest::LabelObject("txtNote", "shown")}),
         Group("List", {Group("row0", {paneltest::LabelObject("Label", "r0")}),
                        Group("row1", {paneltest::LabelObject("Label", "r1")})})});
    for (PanelLayout& l : layouts) {
        if (l.id == UI_PANEL::PopupStart)
            l.content = lf::Json::array({paneltest::BlockerObject("Blocker"),
                                         ButtonObject("btnClose", {0, 0}, {300, 120}, "Close", "Label", "Close")});
    }
    PanelWorld w(layouts);
    ASSERT_TRUE(w.Loaded()) << w.LoadLog();
    MainPanel::Show();
    w.Frames(1);
    // Starts from an empty object and a new inspector on each call, so nothing from the snapshot
    // before the popup can remain in the one after it.
    auto snapshot = [&] {
        lf::Json out = lf::Json::object();
        PanelInspector(w.Gui()).SnapshotWidgets(out);
        return out;
    };
    // A name that occurs once in the panel stays short, as txtGold does. A repeated one gets what
    // sets it apart: the button or group above it, the row, or an index for siblings, so the two
    // labels in Panel become Label[0] and Label[1]. The hidden txtNote has no entry, yet the shown
    // one still carries its group's name, Group2.
    const lf::Json texts = {{"MainScreen/btnA/Label", "A"},     {"MainScreen/btnB/Label", "B"},
                            {"MainScreen/txtGold", "12"},       {"MainScreen/Label[0]", "one"},
                            {"MainScreen/Label[1]", "two"}, {"MainScreen/Group2/txtNote", "shown"},
                            {"MainScreen/row0/Label", "r0"},    {"MainScreen/row1/Label", "r1"}};
    lf::Json out = snapshot();
    EXPECT_EQ(out["texts"], texts) << "got " << out["texts"].dump();
    EXPECT_EQ(out["buttons"], (lf::Json{{"MainScreen/btnA", true}, {"MainScreen/btnB", true}})) << out["buttons"].dump();

    StartPopup::Show();
    w.Frames(1);
    out = snapshot();
    // The popup's own button stays true, since the blocker belongs to the same popup and lies
    // behind it. The screen's buttons remain in the list and only change to false.
    EXPECT_EQ(out["buttons"], (lf::Json{{"MainScreen/btnA", false}, {"MainScreen/btnB", false}, {"PopupStart/btnClose", true}}))
        << "expected the screen's buttons covered by the popup's blocker, got " << out["buttons"].dump();
    // Names are told apart within one panel only: the popup has a single Label, so its key stays
    // short although the main screen has several.
    EXPECT_EQ(out["texts"].value("PopupStart/Label", ""), "Close") << "expected a key per panel, got " << out["texts"].dump();
}

TEST(PanelInspectorTest, FindButtonGivesTheButtonsCentreOrSaysWhyItCannotBePressed) {
    PanelWorld w(InspectorPanels());
    ASSERT_TRUE(w.Loaded()) << w.LoadLog();
    StoryPanel::Show();
    MainPanel* main = MainPanel::Show();
    ASSERT_NE(main, nullptr);
    PanelInspector inspector(w.Gui());
    lf::UISystem& ui = w.Eng().UI();
    // Works out the expected point independently of FindButton, from the object's own rectangle.
    // The result of Find is used unchecked, so the path must exist; this is why it is called only
    // for cases that expect a button.
    auto centre = [&](const char* path) {
        return ui.ScreenPointOf(*main->Object().GetTransform().Find(path)->Object().GetComponent<lf::RectTransform>());
    };
    struct Case {
        const char* path;
        const char* error;  // empty: found
        const char* at;     // its object under the main screen when found
    };
    // The story screen is in the stack below the main one, which still counts as not shown, and a
    // panel this world does not have gets the same answer. A btnBuy without its row is not found,
    // because the two in the list are known only by their row keys. The last three exist but are
    // refused, each with its own reason.
    const Case cases[] = {
        {"MainScreen/btnX", "", "Root/btnX"},
        {"MainScreen/row1/btnBuy", "", "Root/List/row1/btnBuy"},
        {"MainScreen/btnOther", "", "Root/rowX/btnOther"},
        {"StoryModeScreen/btnX", "the panel 'StoryModeScreen' is not shown", nullptr},
        {"PlayScreen/btnX", "the panel 'PlayScreen' is not shown", nullptr},
        {"MainScreen/btnNope", "there is no button 'MainScreen/btnNope'", nullptr},
        {"MainScreen/btnBuy", "there is no button 'MainScreen/btnBuy'", nullptr},
        {"MainScreen/btnGone", "the button 'MainScreen/btnGone' is not active", nullptr},
        {"MainScreen/btnOff", "the button 'MainScreen/btnOff' is not interactable", nullptr},
        {"MainScreen/btnLocked", "the button 'MainScreen/btnLocked' is not interactable", nullptr},
    };
    for (const Case& c : cases) {
        lf::ButtonSpot spot;
        std::string error;
        const bool found = inspector.FindButton(c.path, spot, error);
        const lf::Vec2 point = spot.screen;
        if (*c.error == '\0') {
            // Stops the test here on a failure, because the point compared below means nothing
            // when no button was found.
            ASSERT_TRUE(found) << c.path << ": expected the button found, got: " << error;
            lf::Vec2 expected = centre(c.at);
            EXPECT_TRUE(std::abs(point.x - expected.x) < 0.01f && std::abs(point.y - expected.y) < 0.01f)
                << c.path << ": expected (" << expected.x << ", " << expected.y << "), got (" << point.x << ", "
                << point.y << ")";
        } else {
            EXPECT_FALSE(found) << c.path << ": expected a refusal";
            EXPECT_EQ(error, c.error) << c.path;
        }
    }

    // The start popup's full-screen blocker covers the main screen, not its own button.
    StartPopup::Show();
    // No frame is run between showing the popup and asking, so the cover has to be noticed from
    // the objects as they stand at the moment of the call.
    lf::ButtonSpot spot;
    std::string error;
    EXPECT_FALSE(inspector.FindButton("MainScreen/btnX", spot, error));
    EXPECT_EQ(error, "the button 'MainScreen/btnX' is covered by 'Blocker'");
    // Cleared so that a failure of the next check prints only its own reason and not the refusal
    // above.
    error.clear();
    EXPECT_TRUE(inspector.FindButton("PopupStart/btnClose", spot, error)) << error;
}

// Goes the whole way from script text through the parser, the driver and the hooks to the handler
// named in the layout, and counts clicks to see which object received the press.
TEST(PanelInspectorTest, ADriverPressRunsTheHandlerBoundInTheLayout) {
    PanelWorld w(InspectorPanels());
    ASSERT_TRUE(w.Loaded()) << w.LoadLog();
    MainPanel* main = MainPanel::Show();
    ASSERT_NE(main, nullptr);
    GameDriverHooks hooks(w.Eng());
    std::ostringstream out, err;
    lf::Driver driver(w.Eng(), hooks, out, err);
    auto run = [&](const char* script) {
        std::vector<lf::DriverStep> steps;
        std::string error;
        EXPECT_TRUE(lf::DriverScript::Parse(script, steps, error)) << error;
        // Emptied before each run, so the checks on err see only the messages of the script just
        // run.
        err.str("");
        return driver.Run(steps);
    };

    EXPECT_EQ(run(R"([{"press": "MainScreen/btnX"}])"), 0) << err.str();
    EXPECT_EQ(main->clicks, 1) << "expected the shown panel's handler to run once";
    // The shown panel is a copy of the template held by the manager. If the copy's button were
    // still bound to the template's handler, the click would be counted there and not on the copy.
    auto* templ = dynamic_cast<MainPanel*>(w.Gui().GetTemplate(UI_PANEL::MainScreen));
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(templ->clicks, 0) << "expected the copy's handler, not the template's";

    // A refused press ends the run with 3, where a completed script gives 0. Only part of the
    // message is compared, as the driver puts its own words around the inspector's reason.
    EXPECT_EQ(run(R"([{"press": "MainScreen/btnOff"}])"), 3);
    EXPECT_NE(err.str().find("is not interactable"), std::string::npos) << err.str();
    EXPECT_EQ(main->clicks, 1);

    // The start popup's button is bound to the panel base's Close.
    PausePopup::Show();
    StartPopup* start = StartPopup::Show();
    ASSERT_NE(start, nullptr);
    // One script checks the state before, presses, and checks the state after. Closing must remove
    // only the start popup: the pause popup stays in the list, and btnX reacts again because the
    // blocker has gone with its panel.
    EXPECT_EQ(run(R"([{"expect": {"popups": ["PopupPause", "PopupStart"], "texts.PopupStart/txtClose": "Close"}},
                      {"press": "PopupStart/btnClose"},
                      {"expect": {"popups": ["PopupPause"], "active": ["MainScreen", "PopupPause"],
                                  "screens": ["MainScreen"], "buttons.MainScreen/btnX": true}}])"),
              0)
        << err.str();
    // Reads the panel after it was closed, so this relies on closing to deactivate the object and
    // not to destroy it at once.
    EXPECT_FALSE(Shown(*start));
    EXPECT_EQ(main->clicks, 1) << "expected the press to reach only the popup's button";
}

}  // namespace
