// A driver press on a row of a list that is scrolled out of view: the list is dragged through
// the real pointer until the row shows, and then the row's button is pressed; the drag presses
// nothing itself. The snapshot lists every row, in view or not.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/app/driver.h"
#include "engine/app/driver_script.h"
#include "engine/app/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/game_driver_hooks.h"
#include "tests/game/ui/panel_fixture.h"

namespace {

using paneltest::ButtonObject;
using paneltest::FreePlayPanel;
using paneltest::PanelLayout;
using paneltest::PanelWorld;

constexpr int kRows = 12;

lf::Json TopAnchored(lf::Vec2 size) {
    return lf::Json{{"type", "RectTransform"}, {"anchorMin", {0.5, 1}}, {"anchorMax", {0.5, 1}},
                    {"pivot", {0.5, 1}},        {"sizeDelta", {size.x, size.y}}};
}

// The Free play screen: a list 400 px tall showing four of its twelve rows of 100 px, each row
// a button calling OnClickX with its number as the label. The start popup covers everything.
std::vector<PanelLayout> ListPanels() {
    std::vector<PanelLayout> layouts = paneltest::AllPanels();
    lf::Json rows = lf::Json::array();
    for (int i = 0; i < kRows; ++i) {
        rows.push_back({{"name", "row" + std::to_string(i)},
                        {"position", {0, -100 * i, 0}},
                        {"components", {TopAnchored({600, 100})}},
                        {"children", {ButtonObject("btnBuy", {0, 0}, {560, 90}, "OnClickX", "txtPrice",
                                                   std::to_string(i))}}});
    }
    lf::Json content = {{"name", "Content"},
                        {"components", {TopAnchored({600, 100 * kRows})}},
                        {"children", rows}};
    lf::Json list = {{"name", "List"},
                     {"components",
                      {{{"type", "RectTransform"}, {"sizeDelta", {600, 400}}},
                       {{"type", "Image"}},
                       {{"type", "ScrollRect"}, {"content", "Content"}}}},
                     {"children", {content}}};
    for (PanelLayout& l : layouts) {
        if (l.id == UI_PANEL::FreePlayScreen) l.content = lf::Json::array({list});
        if (l.id == UI_PANEL::PopupStart) l.content = lf::Json::array({paneltest::BlockerObject("Blocker")});
    }
    return layouts;
}

class ListPressTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.Loaded()) << w.LoadLog();
        panel = FreePlayPanel::Show();
        ASSERT_NE(panel, nullptr);
        w.Frames(1);
    }
    int Run(const std::string& script) {
        std::vector<lf::DriverStep> steps;
        std::string error;
        EXPECT_TRUE(lf::DriverScript::Parse(script, steps, error)) << error;
        err.str("");
        return driver.Run(steps);
    }
    lf::RectTransform* Rect(const std::string& path) {
        return panel->Object().GetTransform().Find(path)->Object().GetComponent<lf::RectTransform>();
    }
    // Whether row i's centre lies in the list's viewport.
    bool InView(int i) {
        return Rect("Root/List")->WorldRect().Contains(Rect("Root/List/Content/row" + std::to_string(i))->WorldRect().Center());
    }

    PanelWorld w{ListPanels()};
    FreePlayPanel* panel = nullptr;
    GameDriverHooks hooks{w.Eng()};
    std::ostringstream out, err;
    lf::Driver driver{w.Eng(), hooks, out, err};
};

TEST_F(ListPressTest, APressOnARowOutOfViewDragsTheListUntilItShowsThenPressesIt) {
    ASSERT_TRUE(InView(0) && InView(3) && !InView(4)) << "expected rows 0 to 3 in view at first";
    // Rows out of view are in the snapshot as any other.
    EXPECT_EQ(Run(R"([{"expect": {"buttons.FreePlayScreen/row11/btnBuy": true,
                                  "texts.FreePlayScreen/row11/txtPrice": "11"}}])"),
              0)
        << err.str();

    const uint64_t before = w.FrameCount();
    EXPECT_EQ(Run(R"([{"press": "FreePlayScreen/row9/btnBuy"}])"), 0) << err.str();
    EXPECT_TRUE(InView(9)) << "expected row 9 scrolled into view";
    EXPECT_EQ(panel->clicks, 1) << "expected one click, row 9's, and none from the drags; got " << panel->clicks;
    EXPECT_GT(w.FrameCount() - before, 2u) << "expected frames of dragging before the press";

    // Back up the list, the other way.
    EXPECT_EQ(Run(R"([{"press": "FreePlayScreen/row0/btnBuy"}])"), 0) << err.str();
    EXPECT_TRUE(InView(0)) << "expected row 0 scrolled back into view";
    EXPECT_EQ(panel->clicks, 2) << "expected row 0's click, got " << panel->clicks - 1;

    // A press on a row in view moves nothing.
    const float at = Rect("Root/List/Content")->WorldRect().y;
    EXPECT_EQ(Run(R"([{"press": "FreePlayScreen/row1/btnBuy"}])"), 0) << err.str();
    EXPECT_EQ(Rect("Root/List/Content")->WorldRect().y, at) << "expected the list not scrolled for a row in view";
    EXPECT_EQ(panel->clicks, 3);
}

TEST_F(ListPressTest, AListUnderAPopupIsNotDraggedAndThePressIsRefused) {
    paneltest::StartPopup::Show();
    w.Frames(1);
    const float at = Rect("Root/List/Content")->WorldRect().y;
    EXPECT_EQ(Run(R"([{"press": "FreePlayScreen/row9/btnBuy"}])"), 3);
    EXPECT_EQ(err.str(),
              "step 1: cannot press 'FreePlayScreen/row9/btnBuy': the button 'FreePlayScreen/row9/btnBuy' lies outside "
              "the visible part of its list, and nothing of the list takes a touch to drag it (is it covered?)\n");
    EXPECT_EQ(Rect("Root/List/Content")->WorldRect().y, at) << "expected the list left where it was";
    EXPECT_EQ(panel->clicks, 0);
    EXPECT_EQ(Run(R"([{"expect": {"buttons.FreePlayScreen/row9/btnBuy": false, "buttons.FreePlayScreen/row1/btnBuy": false}}])"), 0)
        << "expected the covered rows, in view or not, not to react: " << err.str();
}

}  // namespace
