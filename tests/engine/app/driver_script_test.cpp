// Driver scripts: every kind of step is read, and a bad script is refused before anything
// runs with a message that names the step by number and what is wrong with it.
#include "engine/app/driver_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_names.h"
#include "tests/support/unreadable_inputs.h"

namespace {

using lf::DriverScript;
using lf::DriverStep;
using Kind = DriverStep::Kind;

// One script holds the kinds of step written by hand, and the checks go by position in it, so a
// step added in the middle shifts the indices below; the kinds a recorded run adds are in the next
// test.
TEST(DriverScript, ReadsEveryKindOfStep) {
    std::vector<DriverStep> steps;
    std::string error;
    ASSERT_TRUE(DriverScript::Parse(R"([
        {"wait": 0.5}, {"wait": 0.01}, {"wait": 0}, {"frames": 3}, {"press": "MainScreen/btnFreePlay"},
        {"touch": "down", "x": -1.5}, {"touch": "move", "x": 2}, {"touch": "up"}, {"x": 0.25, "touch": "down"},
        {"autoplay": true}, {"background": false}, {"dump": true}, {"screenshot": "shot.png"},
        {"expect": {"data.Gold": 10, "screens.-1": "MainScreen"}},
        {"touch": "down", "x": 1, "y": 2.5}, {"y": -1, "x": 0, "touch": "move"}, {"back": true}
    ])",
                                    steps, error))
        << error;
    // An ASSERT, because the lines below index up to steps[16]: with fewer steps read they would
    // go past the end of the vector.
    ASSERT_EQ(steps.size(), 17u);
    EXPECT_EQ(steps[0].kind, Kind::Wait);
    // A wait is turned into frames while the script is read, at 60 to the second: 0.5 * 60 = 30.
    EXPECT_EQ(steps[0].frames, 30) << "expected 0.5 s as 30 frames";
    // 0.01 s is 0.6 of a frame, and rounding down would make a short wait no wait at all; a wait
    // of 0 stays 0 frames.
    EXPECT_EQ(steps[1].frames, 1) << "expected a part of a frame rounded up";
    EXPECT_EQ(steps[2].frames, 0);
    EXPECT_EQ(steps[3].kind, Kind::Frames);
    EXPECT_EQ(steps[3].frames, 3);
    EXPECT_EQ(steps[4].kind, Kind::Press);
    EXPECT_EQ(steps[4].text, "MainScreen/btnFreePlay");
    EXPECT_EQ(steps[5].kind, Kind::TouchDown);
    // The places in this script (-1.5, 0.25, 2.5) have exact binary forms, so the floats can be
    // compared with EXPECT_EQ instead of within a tolerance.
    EXPECT_EQ(steps[5].x, -1.5f);
    EXPECT_EQ(steps[6].kind, Kind::TouchMove);
    EXPECT_EQ(steps[7].kind, Kind::TouchUp);
    // A JSON object has no order of keys, so the kind of a step must not hang on which key comes
    // first. Here "x" stands before "touch", and the step still has to be read as a touch.
    EXPECT_EQ(steps[8].kind, Kind::TouchDown) << "expected \"x\" written first read alike";
    EXPECT_EQ(steps[8].x, 0.25f);
    EXPECT_EQ(steps[9].kind, Kind::Autoplay);
    EXPECT_TRUE(steps[9].flag);
    EXPECT_EQ(steps[10].kind, Kind::Background);
    EXPECT_FALSE(steps[10].flag);
    EXPECT_EQ(steps[11].kind, Kind::Dump);
    EXPECT_EQ(steps[12].kind, Kind::Screenshot);
    EXPECT_EQ(steps[12].text, "shot.png");
    EXPECT_EQ(steps[13].kind, Kind::Expect);
    // The two paths of one "expect" stay together in a single step. They are kept as written, with
    // the dots and the -1 in them, and are looked up when the step runs.
    EXPECT_EQ(steps[13].expect.size(), 2u);
    // The missing height is kept as an empty optional and not as 0, since 0 is a height a script
    // may ask for; whoever turns the touch into a screen point picks the line.
    EXPECT_FALSE(steps[5].y.has_value()) << "expected a touch without \"y\" on the catcher's line";
    EXPECT_EQ(steps[14].kind, Kind::TouchDown);
    EXPECT_EQ(steps[14].y.value_or(0), 2.5f);
    EXPECT_EQ(steps[15].kind, Kind::TouchMove) << "expected \"y\" and \"x\" written first read alike";
    EXPECT_EQ(steps[15].y.value_or(0), -1.0f);
    EXPECT_EQ(steps[16].kind, Kind::Back);
}

// The steps a recorded run is made of: its seed, frames with their own lengths, platform events
// with screen places, and the start of a song. A replay has to repeat the numbers, so they are
// compared exactly.
TEST(DriverScript, ReadsTheStepsOfARecordedRun) {
    std::vector<DriverStep> steps;
    std::string error;
    ASSERT_TRUE(DriverScript::Parse(R"([
        {"seed": 18446744073709551615}, {"frames": 4, "dt": 0.02}, {"dt": 0.0125, "song": 0.0124, "frames": 2},
        {"frames": [0.016, [0.017, 0.0165], 0]},
        {"events": [["down", 3, 540.5, 1500], ["move", 3, 541, 1499.25], ["up", 3, 541, 1499.25], ["back"],
                    ["background"], ["foreground"]]},
        {"play": "1", "diff": "HARD"}, {"diff": "EASY", "play": "0"}, {"play": "2"}
    ])",
                                    steps, error))
        << error;
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps[0].kind, Kind::Seed);
    // The largest uint64_t must survive the JSON reader as a whole number; as a double it would be
    // rounded to 2^64.
    EXPECT_EQ(steps[0].seed, 18446744073709551615ull);
    EXPECT_EQ(steps[1].kind, Kind::Frames);
    EXPECT_EQ(steps[1].frames, 4);
    // Compared with a double literal on purpose: a length kept as a float would give 0.0199999996
    // and fail here, and such errors would add up over a long replay.
    EXPECT_EQ(steps[1].frameSeconds.value_or(0), 0.02);
    // An advance that was not given must stay different from an advance of 0, which would hold the
    // song clock still for the frame.
    EXPECT_FALSE(steps[1].frameAdvance.has_value()) << "expected no song clock advance unless given";
    EXPECT_EQ(steps[2].frameSeconds.value_or(0), 0.0125) << "expected \"dt\" and \"song\" written first read alike";
    EXPECT_EQ(steps[2].frameAdvance.value_or(0), 0.0124);
    ASSERT_EQ(steps[3].kind, Kind::FrameList);
    // A list entry is either a bare length or a pair of length and song advance, and both forms
    // may stand in one list. It becomes one FrameList step, not a step for each frame.
    ASSERT_EQ(steps[3].frameList.size(), 3u);
    EXPECT_EQ(steps[3].frameList[0].seconds, 0.016);
    EXPECT_FALSE(steps[3].frameList[0].songAdvance.has_value());
    EXPECT_EQ(steps[3].frameList[1].seconds, 0.017);
    EXPECT_EQ(steps[3].frameList[1].songAdvance.value_or(0), 0.0165);
    // A frame of length 0 is allowed; a length below 0 is refused, as the bad scripts below show
    // for "dt".
    EXPECT_EQ(steps[3].frameList[2].seconds, 0.0);
    ASSERT_EQ(steps[4].kind, Kind::Events);
    using EventKind = lf::PlatformEvent::Kind;
    const std::vector<lf::PlatformEvent>& events = steps[4].events;
    ASSERT_EQ(events.size(), 6u);
    // The kinds in the order the script lists them; the size check above keeps the loop from
    // reading past the end of this array.
    const EventKind kinds[] = {EventKind::PointerDown, EventKind::PointerMove, EventKind::PointerUp,
                               EventKind::Back,        EventKind::Background,  EventKind::Foreground};
    for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].kind, kinds[i]) << "event " << i + 1;
    EXPECT_EQ(events[0].pointer, 3);
    // Event places are screen pixels with fractions kept, unlike the "x" and "y" of a touch step,
    // which the game's hooks turn into a screen point first.
    EXPECT_EQ(events[0].position, (lf::Vec2{540.5f, 1500}));
    EXPECT_EQ(events[1].position, (lf::Vec2{541, 1499.25f}));
    EXPECT_EQ(steps[5].kind, Kind::Play);
    // The song stays text, since "play" takes a catalogue number written as text; a bare 1 is
    // among the refused scripts.
    EXPECT_EQ(steps[5].text, "1");
    EXPECT_EQ(steps[5].diff, "HARD");
    EXPECT_EQ(steps[6].text, "0") << "expected \"diff\" written first read alike";
    EXPECT_EQ(steps[6].diff, "EASY");
    // An empty text stands for a difficulty that was not given. A script cannot write that itself:
    // "diff": "" is refused, so the two cannot be confused.
    EXPECT_EQ(steps[7].diff, "") << "expected the game's default difficulty unless given";
}

// One refused script. The name comes from the base, so in the braces below the first text fills
// the base and the other two fill these fields.
struct BadScript : lf::test::NamedCase {
    const char* script;
    const char* message;  // the whole message
};

// A parameterised suite, so that each bad script is a test of its own, which can be run alone by
// name and does not hide the failures of the others.
class BadScriptTest : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScriptTest, IsRefusedNamingTheStep) {
    const BadScript& c = GetParam();
    // The list starts with a step in it, as when a caller hands over a vector used before. What
    // the refused parse leaves in the list is not checked here, just its result and its message.
    std::vector<DriverStep> steps{DriverStep{}};
    std::string error;
    EXPECT_FALSE(DriverScript::Parse(c.script, steps, error)) << c.script;
    // The whole message is compared, so a change of wording in the parser needs the same change in
    // the table below.
    EXPECT_EQ(error, c.message) << c.script;
}

// Steps, events and the frames of a list are counted from 1 in the messages. In [["back"],
// ["down", 0, 540]] the first event is good and the second lacks its y, so the message says "event
// 2". The offending value is printed back as JSON, which is why 1e10 shows up as 10000000000.0.
// The last argument makes the test names from the parameters; googletest needs them unique within
// the suite.
INSTANTIATE_TEST_SUITE_P(
    Steps, BadScriptTest,
    ::testing::Values(
        BadScript{"not an array", R"({"wait": 1})", R"(the script must be a JSON array of steps, got {"wait":1})"},
        BadScript{"a step that is not an object", R"([{"wait": 1}, 5])",
                  "step 2: expected an object with one key, got 5"},
        BadScript{"an empty step", R"([{}])", "step 1: expected an object with one key, got {}"},
        BadScript{"negative wait", R"([{"frames": 1}, {"wait": -1}])",
                  R"(step 2: "wait" takes a number of seconds, 0 or more, got -1)"},
        BadScript{"wait as text", R"([{"wait": "1"}])",
                  R"(step 1: "wait" takes a number of seconds, 0 or more, got "1")"},
        BadScript{"wait too long", R"([{"wait": 1e10}])",
                  R"(step 1: "wait" takes a number of seconds, 0 or more, got 10000000000.0)"},
        BadScript{"too many frames", R"([{"frames": 100000001}])",
                  R"(step 1: "frames" takes a whole number of frames, 0 or more, or a list of frame lengths, got 100000001)"},
        BadScript{"frames not whole", R"([{"frames": 1.5}])",
                  R"(step 1: "frames" takes a whole number of frames, 0 or more, or a list of frame lengths, got 1.5)"},
        BadScript{"negative frames", R"([{"frames": -2}])",
                  R"(step 1: "frames" takes a whole number of frames, 0 or more, or a list of frame lengths, got -2)"},
        BadScript{"press without a panel", R"([{"press": "btnPlay"}])",
                  R"(step 1: "press" takes "Panel/button", got "btnPlay")"},
        BadScript{"touch down without x", R"([{"touch": "down"}])", R"(step 1: a touch down needs a number "x")"},
        BadScript{"touch move with x as text", R"([{"touch": "move", "x": "left"}])",
                  R"(step 1: a touch move needs a number "x")"},
        BadScript{"touch up with x as text", R"([{"touch": "up", "x": "left"}])",
                  R"(step 1: a touch's "x" must be a number)"},
        BadScript{"unknown touch", R"([{"touch": "tap", "x": 1}])",
                  R"(step 1: "touch" takes "down", "move" or "up", got "tap")"},
        BadScript{"unknown touch after x", R"([{"frames": 1}, {"x": 1, "touch": "sideways"}])",
                  R"(step 2: "touch" takes "down", "move" or "up", got "sideways")"},
        BadScript{"autoplay not a flag", R"([{"autoplay": 1}])", R"(step 1: "autoplay" takes true or false, got 1)"},
        BadScript{"dump not a flag", R"([{"dump": "yes"}])", R"(step 1: "dump" takes true or false, got "yes")"},
        BadScript{"screenshot without a file", R"([{"screenshot": ""}])",
                  R"(step 1: "screenshot" takes a file name, got "")"},
        BadScript{"empty expect", R"([{"expect": {}}])",
                  R"(step 1: "expect" takes an object of paths and values, got {})"},
        BadScript{"wait with a second key", R"([{"wait": 1, "frames": 2}])", R"(step 1: a "wait" step has one key)"},
        BadScript{"touch with a key besides x and y", R"([{"touch": "down", "x": 1, "z": 2}])",
                  R"(step 1: a "touch" step has no keys but "touch", "x" and "y")"},
        BadScript{"touch with y as text", R"([{"touch": "down", "x": 1, "y": "top"}])",
                  R"(step 1: a touch's "y" must be a number, got "top")"},
        BadScript{"back not true", R"([{"back": false}])", R"(step 1: "back" takes true, got false)"},
        BadScript{"until with a third key", R"([{"until": {"frame": 1}, "timeout": 1, "x": 1}])",
                  R"(step 1: a "until" step has one key and "timeout")"},
        BadScript{"unknown step", R"([{"frames": 1}, {"frames": 1}, {"jump": true}])",
                  R"(step 3: unknown step "jump")"},
        BadScript{"frame length below 0", R"([{"frames": 2, "dt": -0.1}])",
                  R"(step 1: a frame's "dt" takes a number of seconds, 0 or more, got -0.1)"},
        BadScript{"song advance without a length", R"([{"frames": 2, "song": 0.1}])",
                  R"(step 1: a frames step's "song" goes with its "dt")"},
        BadScript{"song advance below 0", R"([{"frames": 2, "dt": 0.1, "song": -1}])",
                  R"(step 1: a frame's "song" takes the song clock's advance in seconds, 0 or more, got -1)"},
        BadScript{"frames with a third key", R"([{"frames": 2, "dt": 0.1, "x": 1}])",
                  R"(step 1: a "frames" step has one key, "dt" and "song")"},
        BadScript{"a frame of a list that is not one", R"([{"frames": [0.016, [0.016], 0.016]}])",
                  R"(step 1: frame 2: expected its length in seconds, or [length, song clock's advance], each 0 or )"
                  R"(more, got [0.016])"},
        BadScript{"a list of frames with a length for all", R"([{"frames": [0.016], "dt": 0.1}])",
                  R"(step 1: a "frames" step has one key)"},
        BadScript{"events not a list", R"([{"events": {"down": 1}}])",
                  R"(step 1: "events" takes a list of events, got {"down":1})"},
        BadScript{"a pointer event without its place", R"([{"events": [["back"], ["down", 0, 540]]}])",
                  R"(step 1: event 2: a pointer's down is ["down", pointer, x, y], a whole number and two numbers, )"
                  R"(got ["down",0,540])"},
        BadScript{"a pointer id that is not whole", R"([{"events": [["up", 0.5, 1, 2]]}])",
                  R"(step 1: event 1: a pointer's up is ["up", pointer, x, y], a whole number and two numbers, )"
                  R"(got ["up",0.5,1,2])"},
        BadScript{"the back key with more", R"([{"events": [["back", 1]]}])",
                  R"(step 1: event 1: ["back"] takes nothing more, got ["back",1])"},
        BadScript{"an unknown event", R"([{"events": [["tap", 0, 1, 2]]}])",
                  R"(step 1: event 1: expected ["down" | "move" | "up", pointer, x, y], ["back"], ["background"] or )"
                  R"(["foreground"], got ["tap",0,1,2])"},
        BadScript{"play of a song as a number", R"([{"play": 1}])",
                  R"(step 1: "play" takes the catalogue's number of a song, as text ("1"), got 1)"},
        BadScript{"play with an empty difficulty", R"([{"play": "1", "diff": ""}])",
                  R"(step 1: a play's "diff" takes a difficulty's name, got "")"},
        BadScript{"a seed after the first step", R"([{"frames": 1}, {"seed": 3}])",
                  R"(step 2: a "seed" step is only ever the first step of a script: the run is seeded as it starts)"},
        BadScript{"a seed below 0", R"([{"seed": -3}])",
                  R"(step 1: "seed" takes a whole number from 0 to 18446744073709551615, got -3)"}),
    lf::test::CaseName{});

TEST(DriverScript, TextThatIsNotJson) {
    std::vector<DriverStep> steps;
    std::string error;
    EXPECT_FALSE(DriverScript::Parse("[{\"wait\": 1},", steps, error));
    // rfind with position 0 can match just at the start, so this asks whether the message starts
    // with the text. The byte and the reason after it are left open.
    EXPECT_EQ(error.rfind("the script: not valid JSON at byte", 0), 0u) << error;
}

// Three ways for a value to be refused on reading: a text the JSON reader does not take, a number
// that is good JSON but too large for its field, and a value built in code that nests too deep.
TEST(DriverScript, ValuesNoStepMayHoldAreRefusedBeforeAnythingRuns) {
    for (const auto& bad : lf::test::UnparsableTexts()) {
        std::vector<DriverStep> steps;
        std::string error;
        EXPECT_FALSE(DriverScript::Parse(bad.text, steps, error)) << bad.name;
        // The problem named by the shared list has to follow "the script: " directly; what comes
        // after it is free. The message is cut to 200 characters in the failure text to keep that
        // short.
        EXPECT_EQ(error.rfind("the script: " + bad.problem, 0), 0u)
            << bad.name << ": expected \"the script: " << bad.problem << "...\", got " << error.substr(0, 200);
    }
    // 1e39 fits a double but lies past the largest float, about 3.4e38, so turning it into the
    // float of a touch would not give a usable place. It is refused with the same words as a
    // missing "x".
    std::vector<DriverStep> touch;
    std::string touchError;
    EXPECT_FALSE(DriverScript::Parse(R"([{"touch": "down", "x": 1e39}])", touch, touchError));
    EXPECT_EQ(touchError, R"(step 1: a touch down needs a number "x")") << "expected an x past a float refused";

    // A script built in code is held to the same depth, without recursion.
    lf::Json deep = lf::Json::array();
    lf::Json* at = &deep;
    // Each turn puts an empty array into the innermost one and steps into it, so 65000 turns give
    // 65001 nested arrays. The pointer stays good because the array it points into gets no second
    // element that could move the first.
    for (int i = 0; i < 65000; ++i) at = &at->emplace_back(lf::Json::array());
    lf::Json script = lf::Json::array({lf::Json{{"expect", lf::Json{{"data", nullptr}}}}});
    // The null only holds the place. The deep value is moved in, as a copy would have to walk down
    // through its 65000 levels, which is the recursion this test keeps away from.
    script[0]["expect"]["data"] = std::move(deep);
    std::vector<DriverStep> steps;
    std::string error;
    // ParseJson takes a value that has not been through the text reader, so the limit on depth has
    // to hold here too. The check must itself come back from 65000 levels without running out of
    // stack.
    EXPECT_FALSE(DriverScript::ParseJson(script, steps, error));
    EXPECT_EQ(error, "the script nests deeper than 64 levels");
}

}  // namespace
