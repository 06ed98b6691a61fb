// The headless driver: values of the snapshot by dotted path (with negative list indices),
// the comparison of expected and actual values, and running steps against a game: frames,
// touches through the game's catcher line or at a height, the back key, expectations of
// values and of absent paths, missing buttons and a list that does not scroll to one.
#include "engine/app/driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/engine.h"
#include "engine/audio/play_clock.h"
#include "engine/app/snapshot_query.h"
#include "engine/input/input.h"
#include "engine/io/json_reader.h"
#include "tests/engine/ui/ui_scene.h"
#include "tests/support/headless_game.h"

namespace {

using lf::Driver;
using lf::Json;

// Uses EXPECT because googletest's ASSERT macros return from the function without a value and so
// do not fit one that returns Json. A bad text is reported as a failure and the test goes on.
Json ParseOrDie(const std::string& text) {
    Json j;
    std::string error;
    EXPECT_TRUE(lf::JsonReader::Parse(text, j, error)) << error;
    return j;
}

// One path and what it should lead to. The error part is looked at just when nothing is expected,
// so the rows that find a value leave it empty.
struct LookUpCase {
    const char* path;
    const char* expected;  // JSON text, or null for "absent"
    const char* errorPart;
};

TEST(DriverLookUp, DottedPathsAndNegativeIndices) {
    const Json root = ParseOrDie(R"({
        "data": {"Gold": 120, "ListUnlockSong": [true, false, true]},
        "screens": ["MainScreen", "FreePlayScreen"],
        "texts": {"MainScreen/txtGold": "120", "v1.2": "dotted key"},
        "play": {"score": 0, "rows": [{"name": "a"}, {"name": "b"}]},
        "empty": []
    })");
    // Negative indices count from the end: in the two screens -1 is index 1 and -2 is index 0,
    // while -3 falls off the front. "texts.v1.2" must find the single key "v1.2", although a dot
    // otherwise parts two keys. An index into the number 120 is an error of its own, not a missing
    // key.
    const LookUpCase cases[] = {
        {"data.Gold", "120", ""},
        {"data", R"({"Gold":120,"ListUnlockSong":[true,false,true]})", ""},
        {"data.ListUnlockSong.1", "false", ""},
        {"screens.0", "\"MainScreen\"", ""},
        {"screens.-1", "\"FreePlayScreen\"", ""},
        {"screens.-2", "\"MainScreen\"", ""},
        {"texts.MainScreen/txtGold", "\"120\"", ""},
        {"texts.v1.2", "\"dotted key\"", ""},
        {"play.rows.-1.name", "\"b\"", ""},
        {"data.Silver", nullptr, "no 'Silver' in 'data'"},
        {"nothing", nullptr, "no 'nothing'"},
        {"screens.2", nullptr, "has 2 entries"},
        {"screens.-3", nullptr, "has 2 entries"},
        {"empty.-1", nullptr, "has 0 entries"},
        {"screens.last", nullptr, "'last' is not an index"},
        {"data.Gold.x", nullptr, "is 120, not a list or object"},
    };
    for (const LookUpCase& c : cases) {
        std::string error;
        const Json* got = lf::SnapshotQuery::LookUp(root, c.path, error);
        if (c.expected) {
            // An ASSERT, since the next line reads through the pointer.
            ASSERT_NE(got, nullptr) << c.path << ": expected " << c.expected << ", got nothing: " << error;
            EXPECT_EQ(lf::JsonDump(*got), c.expected) << c.path;
        } else {
            // Reading through the pointer in the message is fine: googletest evaluates the
            // streamed part just when the check fails, and then the pointer is not null.
            EXPECT_EQ(got, nullptr) << c.path << ": expected nothing, got " << lf::JsonDump(*got);
            EXPECT_NE(error.find(c.errorPart), std::string::npos)
                << c.path << ": expected the reason to say \"" << c.errorPart << "\", got: " << error;
            // Besides the reason, the message must hold the whole path as written, so that a
            // failed script can be traced to its line.
            EXPECT_NE(error.find(c.path), std::string::npos) << c.path << ": expected the path named in: " << error;
        }
    }
}

TEST(DriverSameValue, NumbersWithinAToleranceEverythingElseExactly) {
    struct Case {
        const char* expected;
        const char* actual;
        bool same;
    };
    // The rows fence in the tolerance. Near 0.5 a difference of 0.0000004 passes and 0.00001 does
    // not; at a million 0.5 passes (5 parts in 10 million) and 2 does not (2 in a million), so the
    // allowance grows with the size. Numbers match across 3 and 3.0 but not with booleans or
    // texts, lists must be equally long, and objects need the same keys in whatever order.
    const Case cases[] = {
        {"3", "3.0", true},
        {"0.1", "0.10000000149011612", true},  // a float written as a double
        {"0.5", "0.5000004", true},
        {"0.5", "0.50001", false},
        {"1000000", "1000000.5", true},  // relative to the size
        {"1000000", "1000002", false},
        {"0", "-0.0", true},
        {"0", "false", false},
        {"1", "true", false},
        {"\"1\"", "1", false},
        {"null", "null", true},
        {"[1, 2.0]", "[1.0000001, 2]", true},
        {"[1, 2]", "[1, 2, 3]", false},
        {R"({"a": 1, "b": [true]})", R"({"b": [true], "a": 1.0})", true},
        {R"({"a": 1})", R"({"a": 1, "b": 2})", false},
        {R"({"a": 1})", R"({"b": 1})", false},
        {"\"MainScreen\"", "\"MainScreen\"", true},
        {"\"MainScreen\"", "\"mainscreen\"", false},
    };
    for (const Case& c : cases) {
        // The expected value goes first and the actual one second, but an extra key in the actual
        // object still makes them differ: this is equality, not a search for the expected part.
        bool same = lf::SnapshotQuery::SameValue(ParseOrDie(c.expected), ParseOrDie(c.actual));
        EXPECT_EQ(same, c.same) << "expected " << c.expected << " and " << c.actual << " to be "
                                << (c.same ? "the same" : "different") << ", got " << (same ? "the same" : "different");
    }
}

// The game's side of the driver, for a game that has two buttons and a catcher line. A press
// aims at btnPlay; "MainScreen/btnAimless" aims at btnPlay from a spot where it is not, and
// "MainScreen/btnMisaimed" from btnOther's centre.
class FakeHooks : public lf::DriverHooks {
public:
    int gold = 5;
    // Lets a test have a path vanish while frames run. The default is far beyond the frames these
    // tests run, so Gold is there unless a test lowers it.
    uint64_t goldGoneAtFrame = 1000;  // from this frame on, the record has no Gold
    lf::Ref<lf::Button> play, other;
    // Reads the frame from the snapshot itself, so the driver must have written "frame" before it
    // calls this. From goldGoneAtFrame on, "data" stays as an empty object and just the key Gold
    // is missing.
    void Snapshot(Json& out) override {
        out["data"] = Json::object();
        if (out["frame"].get<uint64_t>() < goldGoneAtFrame) out["data"]["Gold"] = gold;
    }
    bool StartupDone() override { return true; }
    // The middle of the button in screen pixels, y down. Boxes are given with y up, so btnPlay's
    // box {440, 370, 200, 100} has its middle at (540, 420), which on the 1920 high screen is
    // (540, 1500).
    static lf::Vec2 Centre(lf::Button& b) {
        return b.GetWorld().Get<lf::UISystem>()->ScreenPointOf(*b.Object().GetComponent<lf::RectTransform>());
    }
    bool FindButton(std::string_view path, lf::ButtonSpot& spot, std::string& error) override {
        // The spot names btnPlay whatever the path. The driver can then compare the button it
        // meant with the one that took the touch, which is how btnMisaimed, aimed at btnOther,
        // comes to be reported.
        spot.button = play;
        if (path == "MainScreen/btnPlay" && play) {
            spot.screen = Centre(*play);
            return true;
        }
        if (path == "MainScreen/btnAimless") {
            spot.screen = {100, 100};
            return true;
        }
        if (path == "MainScreen/btnMisaimed" && other) {
            spot.screen = Centre(*other);
            return true;
        }
        // The y of 2500 is below the 1920 high screen. The answer is the same after a drag, so the
        // driver sees that the button came no nearer.
        if (path == "List/row9/btnStuck") {  // out of view, and dragging its list moves nothing
            spot.screen = {540, 2500};
            spot.needsScroll = true;
            spot.dragFrom = {540, 1000};
            spot.dragTo = {540, 700};
            return true;
        }
        error = "no such button";
        return false;
    }
    // World units of 100 screen pixels; the catcher's line at y = -2.
    lf::Vec2 TouchPoint(float worldX, std::optional<float> worldY) override {
        // For x = 1.5 without a height this gives (540 + 150, 1500 + 200) = (690, 1700); for x =
        // -1 and y = 1 it gives (440, 1400). The y term is subtracted because world y goes up and
        // screen y down.
        return {540 + worldX * 100, 1500 - worldY.value_or(-2) * 100};
    }
    bool SetAutoplay(bool, std::string& error) override {
        error = "no bot here";
        return false;
    }
    bool StartPlay(const std::string& song, const std::string&, std::string& error) override {
        error = "no song \"" + song + "\" here";
        return false;
    }
};

// Writes down what the game itself sees through Input, frame by frame, so the tests check the
// touches that arrive and not the ones the driver meant to send. Moves and held touches leave no
// entry.
class TouchLog : public lf::Component {
public:
    std::vector<std::string> seen;
    void Update() override {
        const lf::Input& in = *GetWorld().Get<lf::Input>();
        // The place is cut to whole pixels and followed by the frame number, as in
        // "down(690,1700)@6", so one text comparison covers what, where and when.
        auto at = [&] {
            return "(" + std::to_string(static_cast<int>(in.TouchPosition().x)) + "," +
                   std::to_string(static_cast<int>(in.TouchPosition().y)) + ")@" + std::to_string(Clock().FrameCount());
        };
        if (in.TouchDown()) seen.push_back("down" + at());
        if (in.TouchUp()) seen.push_back("up" + at());
        if (in.BackPressed()) seen.push_back("back@" + std::to_string(Clock().FrameCount()));
    }
};

// A game with btnPlay centred at (540, 1500) on the screen and btnOther above it, and a driver.
struct DriverWorld {
    // The hooks get their buttons here, once the scene exists. The counters are handed over by
    // address, so this object must stay where it is as long as the buttons can be clicked.
    DriverWorld() {
        hooks.play = ui.ButtonBox("btnPlay", ui.root, {440, 370, 200, 100}, &clicks);
        hooks.other = ui.ButtonBox("btnOther", ui.root, {440, 1370, 200, 100}, &otherClicks);
    }
    // Each call makes a new driver on the same game: steps are counted from 1 again, while the
    // frame count, the touches and the texts in out and err carry over from the call before. Tests
    // that compare err therefore empty it between runs.
    int Run(const std::string& script) {
        std::vector<lf::DriverStep> steps;
        std::string error;
        EXPECT_TRUE(lf::DriverScript::Parse(script, steps, error)) << error;
        Driver driver(game.Eng(), hooks, out, err);
        return driver.Run(steps);
    }
    // The scene comes first because the reference below is taken from it and members are
    // initialised in the order they stand. The hooks, which refer to its buttons, are also
    // destroyed before it.
    lf::test::UIScene ui;
    lf::test::HeadlessGame& game = ui.game;
    FakeHooks hooks;
    int clicks = 0, otherClicks = 0;
    std::ostringstream out, err;
};

// The same world as a fixture, built anew for each TEST_F. Tests that go through a table and need
// a fresh game for each row make a DriverWorld themselves.
class DriverRunTest : public ::testing::Test, protected DriverWorld {
protected:
    using DriverWorld::Run;
};

// The frames add up to 10. Two frames and a wait of 0.05 s (3 frames) end at frame 5, so the touch
// is seen in frame 6. The move and the lift both reach frame 7, so the touch comes up where it
// moved to. The press takes frames 8 and 9 and the back key frame 10, and 10 / 60 s is the
// expected time.
TEST_F(DriverRunTest, StepsRunFramesAndTouchesThroughTheGame) {
    auto* log = game.CreateObject("Log")->AddComponent<TouchLog>();
    int status = Run(R"([{"frames": 2}, {"wait": 0.05}, {"touch": "down", "x": 1.5}, {"frames": 1},
                         {"touch": "move", "x": -1, "y": 1}, {"touch": "up"}, {"frames": 1},
                         {"press": "MainScreen/btnPlay"}, {"back": true},
                         {"expect": {"frame": 10, "time": 0.1666667, "data.Gold": 5}}, {"dump": true}])");
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_EQ(log->seen, (std::vector<std::string>{"down(690,1700)@6", "up(440,1400)@7", "down(540,1500)@8",
                                                   "up(540,1500)@9", "back@10"}))
        << "expected each pointer event in the frame after its step (on the catcher's line without a y), a "
           "press down and up on two frames, the back key in the frame of its step";
    // The dump is the one thing the script prints, so the whole output must parse as a single JSON
    // value.
    Json snap = ParseOrDie(out.str());
    EXPECT_EQ(snap["frame"], 10);
    // The hooks put just "data" into the snapshot, so "log" has to come from the driver's side.
    EXPECT_TRUE(snap.contains("log"));
}

// The touch goes down at (690, 1700), away from btnPlay, and is still held when the press comes.
// The press must use another pointer: with the same one it would move the held touch to the button
// and lift it.
TEST_F(DriverRunTest, APressWhileTheTouchIsHeldIsASecondFingerThatLeavesTheTouchAlone) {
    auto* log = game.CreateObject("Log")->AddComponent<TouchLog>();
    EXPECT_EQ(Run(R"([{"touch": "down", "x": 1.5}, {"frames": 1}, {"press": "MainScreen/btnPlay"}, {"frames": 1}])"), 0)
        << err.str();
    EXPECT_EQ(clicks, 1) << "expected the press to click btnPlay while the touch is held";
    EXPECT_EQ(log->seen, (std::vector<std::string>{"down(690,1700)@1"}))
        << "expected the primary touch neither moved nor lifted by the second finger";
    const lf::Input& input = game.Eng().GetInput();
    EXPECT_TRUE(input.TouchHeld());
    // Still the place of the first touch, not btnPlay's centre at (540, 1500), where the second
    // finger went.
    EXPECT_EQ(input.TouchPosition(), (lf::Vec2{690, 1700}));
}

// A component that does something to btnPlay on the frame its press goes down.
class OnPressed : public lf::Component {
public:
    // What to do to the button. It may be empty, as in the cases that need no meddling; then the
    // component does nothing.
    std::function<void(lf::Button&)> act;
    lf::Ref<lf::Button> button;
    void Update() override {
        const lf::UISystem* ui = GetWorld().Get<lf::UISystem>();
        // Waits until the UI reports this button as pressed, which falls between the press's down
        // and its up. The exchange empties act before calling it, so it runs once even if the
        // button stays pressed for more frames.
        if (act && button && ui->PressedButton() == button.Get()) std::exchange(act, nullptr)(*button);
    }
};

TEST(DriverPress, APressThatNoButtonTookEndsTheRunWithStatus3NamingWhy) {
    struct Case {
        const char* name;
        const char* script;
        std::function<void(lf::Button&)> onPressed;
        const char* message;
    };
    // The first three presses do not get hold of btnPlay: there is no button at (100, 100),
    // another one is at the place, or a touch holds it already (x = 0, y = 0 is (540, 1500), its
    // centre). The last two get hold of it and lose it before the touch comes up, through the
    // function in the row.
    const Case cases[] = {
        {"aimed where no button is", R"([{"press": "MainScreen/btnAimless"}])", nullptr,
         "step 1: pressed 'MainScreen/btnAimless', but no button took the touch at its centre\n"},
        {"another button at its centre", R"([{"press": "MainScreen/btnMisaimed"}])", nullptr,
         "step 1: pressed 'MainScreen/btnMisaimed', but the touch at its centre went to the button 'btnOther' "
         "instead\n"},
        {"the touch held on the button", R"([{"touch": "down", "x": 0, "y": 0}, {"press": "MainScreen/btnPlay"}])",
         nullptr,
         "step 2: pressed 'MainScreen/btnPlay', but another touch held the button 'btnPlay', and the UI takes one at "
         "a time\n"},
        {"made not interactable while held", R"([{"press": "MainScreen/btnPlay"}])",
         [](lf::Button& b) { b.SetInteractable(false); },
         "step 1: pressed 'MainScreen/btnPlay', but the button was not interactable when the touch came up\n"},
        {"hidden while held", R"([{"press": "MainScreen/btnPlay"}])", [](lf::Button& b) { b.Object().SetActive(false); },
         "step 1: pressed 'MainScreen/btnPlay', but the button went away (hidden or destroyed) before the touch came "
         "up\n"},
    };
    for (const Case& c : cases) {
        // A world for each row, since a held touch, a hidden button or one made not interactable
        // would carry over into the next.
        DriverWorld w;
        auto* watcher = w.game.CreateObject("Watcher")->AddComponent<OnPressed>();
        watcher->act = c.onPressed;
        watcher->button = w.hooks.play;
        EXPECT_EQ(w.Run(c.script), 3) << c.name << ": " << w.err.str();
        EXPECT_EQ(w.err.str(), c.message) << c.name;
        // A press that fails must not have clicked on the way: status 3 together with a click
        // would leave the game changed by a step reported as not done.
        EXPECT_EQ(w.clicks, 0) << c.name << ": expected btnPlay not clicked";
    }
}

TEST_F(DriverRunTest, AFailedExpectationEndsTheRunWithStatus4) {
    hooks.gold = 7;
    int status = Run(R"([{"frames": 1}, {"expect": {"data.Gold": 10}}, {"frames": 5}])");
    EXPECT_EQ(status, 4);
    // An expectation that is not met gives 4, which keeps it apart from 3 for a step that could
    // not be carried out.
    EXPECT_EQ(err.str(), "step 2: expectation failed at 'data.Gold': expected 10, got 7\n");
    EXPECT_EQ(game.Clock().FrameCount(), 1u) << "expected no step run after the failure";

    // The stream keeps the message of the run before; without emptying it the search below would
    // go over both.
    err.str("");
    EXPECT_EQ(Run(R"([{"expect": {"data.Silver": 1}}])"), 4);
    EXPECT_NE(err.str().find("step 1: expectation failed: 'data.Silver' is not in the snapshot"), std::string::npos)
        << err.str();
}

// Null means that the path leads nowhere, at whatever point it breaks off: a missing key in
// "data", a missing top key, or a step below the number in data.Gold. The last row waits 0.05 s,
// which is the 3 frames named in its message.
TEST_F(DriverRunTest, NullExpectsThePathAbsent) {
    const struct {
        const char* script;
        int status;
        const char* message;
    } cases[] = {
        {R"([{"expect": {"data.Silver": null, "play": null, "data.Gold.x": null}}])", 0, ""},
        {R"([{"expect": {"data.Gold": null}}])", 4,
         "step 1: expectation failed at 'data.Gold': expected nothing there (null), got 5\n"},
        {R"([{"until": {"data.Gold": null}, "timeout": 0.05}])", 4,
         "step 1: not reached within 3 frames at 'data.Gold': expected nothing there (null), got 5\n"},
    };
    for (const auto& c : cases) {
        err.str("");
        EXPECT_EQ(Run(c.script), c.status) << c.script << ": " << err.str();
        EXPECT_EQ(err.str(), c.message) << c.script;
    }
    // until: frames run until the path is gone.
    hooks.goldGoneAtFrame = game.Clock().FrameCount() + 4;
    // Gold goes on the fourth frame from here, well within the 60 frames of the timeout. The count
    // below shows that the step ends on that very frame and runs none after it.
    EXPECT_EQ(Run(R"([{"until": {"data.Gold": null}, "timeout": 1}])"), 0) << err.str();
    EXPECT_EQ(game.Clock().FrameCount(), hooks.goldGoneAtFrame);
}

TEST_F(DriverRunTest, AStepThatCannotBeCarriedOutEndsTheRunWithStatus3) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {R"([{"frames": 1}, {"press": "MainScreen/btnGone"}])",
         "step 2: cannot press 'MainScreen/btnGone': no such button\n"},
        {R"([{"autoplay": true}])", "step 1: cannot set autoplay: no bot here\n"},
    };
    for (const Case& c : cases) {
        err.str("");
        EXPECT_EQ(Run(c.script), 3) << c.script;
        EXPECT_EQ(err.str(), c.message) << c.script;
    }
    // A list that does not move when dragged: one real drag, then the press is given up.
    auto* log = game.CreateObject("Log")->AddComponent<TouchLog>();
    err.str("");
    EXPECT_EQ(Run(R"([{"press": "List/row9/btnStuck"}])"), 3);
    EXPECT_EQ(err.str(),
              "step 1: cannot press 'List/row9/btnStuck': it lies outside the visible part of its list, and dragging "
              "the list does not bring it nearer\n");
    // The rows above have already run frames on this game, so the drag is counted back from the
    // last frame instead of from 0. Had the driver tried a second drag, there would be four
    // entries and not two.
    const uint64_t end = game.Clock().FrameCount();
    EXPECT_EQ(log->seen, (std::vector<std::string>{"down(540,1000)@" + std::to_string(end - 7),
                                                   "up(540,700)@" + std::to_string(end)}))
        << "expected one drag: down, " << lf::Driver::kDragMoves << " frames of moves, up";

    err.str("");
    // No window means no picture to save. Just the start of the message is compared, which leaves
    // the reason after it open.
    EXPECT_EQ(Run(R"([{"screenshot": "x.png"}])"), 3) << "expected no screenshot headless";
    EXPECT_EQ(err.str().rfind("step 1: cannot save the screenshot 'x.png'", 0), 0u) << err.str();
}

// The game quits in frame 3 of a step of 10, so the step is cut short. The run returns the game's
// own status, 9, and the second step does not start.
TEST_F(DriverRunTest, AGameThatQuitsEndsTheRunWithItsStatus) {
    struct Quitter : lf::Component {
        uint64_t atFrame = 3;
        void Update() override {
            if (Clock().FrameCount() == atFrame) GetWorld().Quit(9);
        }
    };
    game.CreateObject("Quitter")->AddComponent<Quitter>();
    EXPECT_EQ(Run(R"([{"frames": 10}, {"frames": 1}])"), 9);
    EXPECT_EQ(game.Clock().FrameCount(), 3u);
    EXPECT_NE(err.str().find("step 1: the game quit (status 9)"), std::string::npos) << err.str();
}

// A step whose last frame is the one the game quits in counts as done, and steps that need nothing
// more of the game, such as "expect" and "dump", still run after it. A touch or more frames
// cannot: the run ends with 3 there, because the game's status 0 would read as success.
TEST(DriverQuit, AGameThatQuitsInTheLastFrameOfAStepHasRunIt) {
    struct Quitter : lf::Component {
        void Update() override {
            if (Clock().FrameCount() == 3) GetWorld().Quit(0);
        }
    };
    const struct {
        const char* script;
        int status;
        const char* message;
    } cases[] = {
        {R"([{"frames": 3}])", 0, ""},
        {R"([{"frames": 2}, {"back": true}, {"expect": {"frame": 3}}, {"dump": true}])", 0, ""},
        {R"([{"frames": [0.01, 0.01, 0.01]}, {"expect": {"frame": 4}}])", 4,
         "step 2: expectation failed at 'frame': expected 4, got 3\n"},
        {R"([{"frames": 3}, {"touch": "down", "x": 0}])", 3, "step 2: the game quit (status 0)\n"},
        {R"([{"frames": 3}, {"frames": 1}])", 3, "step 2: the game quit (status 0)\n"},
    };
    for (const auto& c : cases) {
        // A game that has quit is of no use to the next row, and the quitter goes by the frame
        // count, which has to start from 0.
        DriverWorld w;
        w.game.CreateObject("Quitter")->AddComponent<Quitter>();
        EXPECT_EQ(w.Run(c.script), c.status) << c.script << ": " << w.err.str();
        EXPECT_EQ(w.err.str(), c.message) << c.script;
        EXPECT_EQ(w.game.Clock().FrameCount(), 3u) << c.script;
    }
}

// Six frames in all: two of 0.05 s, then 0.01, 0.02 and 0.03 s, and a last one without a length,
// which takes 1/60 s. The events before a frame reach the game in that frame, so the down and the
// back key show in frame 3 and the up in frame 6.
TEST_F(DriverRunTest, RecordedFramesRunAtTheirLengthsWithTheirEvents) {
    auto* log = game.CreateObject("Log")->AddComponent<TouchLog>();
    lf::PlayClock& play = game.Eng().Play();
    play.SetPlaying(true);
    EXPECT_EQ(Run(R"([{"frames": 2, "dt": 0.05}, {"events": [["down", 4, 600, 700], ["back"]]},
                      {"frames": [0.01, [0.02, 0.5]]}, {"frames": 1, "dt": 0.03, "song": 0.25},
                      {"events": [["up", 4, 610, 720]]}, {"frames": 1}])"),
              0)
        << err.str();
    EXPECT_EQ(game.Clock().FrameCount(), 6u);
    EXPECT_NEAR(game.Clock().RealTimeD(), 0.05 * 2 + 0.01 + 0.02 + 0.03 + 1.0 / 60, 1e-9)
        << "expected each frame as long as given, the last on the back-end's clock";
    // Two frames give an advance of their own: 0.5 in place of 0.02 and 0.25 in place of 0.03. The
    // song clock ends near 0.877 s, while the real time above ends near 0.177 s, so mixing up the
    // two clocks would show.
    EXPECT_NEAR(play.SongTime(), 0.05 * 2 + 0.01 + 0.5 + 0.25 + 1.0 / 60, 1e-9)
        << "expected the song clock to take the given advances, the frame's play time where none is given";
    // The places arrive as written, 600 and 700, without passing through the hooks' TouchPoint:
    // recorded events are in screen pixels already.
    EXPECT_EQ(log->seen, (std::vector<std::string>{"down(600,700)@3", "back@3", "up(610,720)@6"}))
        << "expected the events with the frame after them";
    const lf::Input& input = game.Eng().GetInput();
    EXPECT_FALSE(input.TouchHeld());
}

// A seed step does not seed anything by the time it is run; it checks that the run has the seed it
// asks for. This game runs with 1, so 1 passes and 2 is refused.
TEST_F(DriverRunTest, PlayAndSeedStepsSayWhyTheyCannotBeCarriedOut) {
    const struct {
        const char* script;
        int status;
        const char* message;
    } cases[] = {
        {R"([{"play": "9", "diff": "HARD"}])", 3, "step 1: cannot play: no song \"9\" here\n"},
        {R"([{"seed": 1}, {"frames": 1}])", 0, ""},
        {R"([{"seed": 2}])", 3,
         "step 1: the run was not seeded with 2 but with 1 (a seed step is taken only as the first step of a script "
         "given with --script)\n"},
    };
    for (const auto& c : cases) {
        err.str("");
        EXPECT_EQ(Run(c.script), c.status) << c.script;
        EXPECT_EQ(err.str(), c.message) << c.script;
    }
}

// Three kinds of step that run many frames, each far from done after five: 600 frames of waiting,
// a Gold of 6 that does not come while it stays 5, and a list of seven frames.
TEST_F(DriverRunTest, AStepEndedFromOutsideStopsBetweenTwoFrames) {
    Driver driver(game.Eng(), hooks, out, err);
    int asked = 0;
    // Says yes at the fifth question and no at the ones after, so the driver has to stop at the
    // first yes. The count of frames below also shows that it asks once for each frame.
    driver.SetInterrupt([&asked] { return ++asked == 5; });
    std::vector<lf::DriverStep> steps;
    std::string error;
    for (const char* script : {R"([{"wait": 10}])", R"([{"until": {"data.Gold": 6}, "timeout": 10}])",
                               R"([{"frames": [0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1]}])"}) {
        ASSERT_TRUE(lf::DriverScript::Parse(script, steps, error)) << error;
        // Put back for each script, since the function above compares with 5 exactly and would not
        // say yes again once past it.
        asked = 0;
        const uint64_t before = game.Clock().FrameCount();
        // One step is run directly, not through Run, because the result of the step itself is
        // wanted: being interrupted is a status of its own.
        const lf::StepResult result = driver.RunStep(steps[0]);
        EXPECT_EQ(result.status, lf::StepResult::kInterrupted) << script;
        EXPECT_EQ(game.Clock().FrameCount() - before, 5u) << script << ": expected the step to end after its 5th frame";
    }
}

}  // namespace
