// The primary touch: went down, held and went up from the frame's pointer events (both in one
// frame when the finger is quick), seen by components in the same frame; rumbles recorded.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "tests/support/case_names.h"
#include "tests/support/headless_game.h"

namespace {

using Kind = lf::PlatformEvent::Kind;
using lf::PlatformEvent;
using lf::Vec2;

// What Input reports for one frame. The three are independent: a quick tap gives down and up
// without held, and a release followed by a new press gives all three.
struct Flags {
    bool down, held, up;
    bool operator==(const Flags&) const = default;
};

std::string Text(Flags f) {
    return std::string("down=") + (f.down ? "1" : "0") + " held=" + (f.held ? "1" : "0") + " up=" + (f.up ? "1" : "0");
}

// Entry i of expected is checked after the events of frames[i], while lastPosition is compared
// once, after the last frame.
struct TouchCase : lf::test::NamedCase {
    std::vector<std::vector<PlatformEvent>> frames;
    std::vector<Flags> expected;  // after each frame
    Vec2 lastPosition;
};

class TouchFlagsTest : public ::testing::TestWithParam<TouchCase> {};

// One Input goes through all the frames of a case, so held and the followed finger carry over,
// while down and up have to start afresh with each BeginFrame.
TEST_P(TouchFlagsTest, FlagsFollowThePointerEvents) {
    const TouchCase& c = GetParam();
    lf::Input input;
    // The loop uses the frame index in both lists, so a case with unequal lengths must stop here.
    ASSERT_EQ(c.frames.size(), c.expected.size());
    for (size_t i = 0; i < c.frames.size(); ++i) {
        // A frame without events is still begun: that is what clears down and up from the frame
        // before.
        input.BeginFrame(c.frames[i]);
        Flags got{input.TouchDown(), input.TouchHeld(), input.TouchUp()};
        EXPECT_EQ(got, c.expected[i]) << c.name << ", frame " << i + 1 << ": expected " << Text(c.expected[i])
                                      << ", got " << Text(got);
    }
    EXPECT_EQ(input.TouchPosition(), c.lastPosition) << c.name;
}

// The three constants leave the pointer id at its default, so they belong to one pointer. Their
// positions differ, so the final position tells which event was applied last.
const PlatformEvent kDown{Kind::PointerDown, {10, 20}};
const PlatformEvent kMove{Kind::PointerMove, {30, 40}};
const PlatformEvent kUp{Kind::PointerUp, {50, 60}};
// Fingers by pointer id.
PlatformEvent Finger(Kind kind, int64_t pointer, Vec2 at) { return {kind, at, pointer}; }

// A release without a press sets no flag but still moves the position to (50,60). In the case of
// two held fingers, finger 1 lifts in frame 2; finger 2 then moves and lifts in frame 3 without a
// flag, and finger 3, pressed in frame 4, becomes the new primary touch. In the case of the
// repeated down, down is not reported again while the touch is held.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchFlagsTest,
    ::testing::Values(
        TouchCase{"press, hold, release",
                  {{kDown}, {}, {kMove}, {kUp}, {}},
                  {{true, true, false}, {false, true, false}, {false, true, false}, {false, false, true}, {false, false, false}},
                  {50, 60}},
        TouchCase{"down and up in one frame", {{kDown, kUp}, {}}, {{true, false, true}, {false, false, false}}, {50, 60}},
        TouchCase{"up, then down again in one frame",
                  {{kDown}, {kUp, kDown}, {}},
                  {{true, true, false}, {true, true, true}, {false, true, false}},
                  {10, 20}},
        TouchCase{"a second down while held", {{kDown}, {kDown}}, {{true, true, false}, {false, true, false}}, {10, 20}},
        TouchCase{"up without a down", {{kUp}}, {{false, false, false}}, {50, 60}},
        TouchCase{"a second finger neither moves nor lifts the first",
                  {{Finger(Kind::PointerDown, 1, {10, 20})},
                   {Finger(Kind::PointerDown, 2, {90, 90}), Finger(Kind::PointerMove, 2, {80, 80})},
                   {Finger(Kind::PointerUp, 2, {70, 70})},
                   {Finger(Kind::PointerMove, 1, {30, 40})}},
                  {{true, true, false}, {false, true, false}, {false, true, false}, {false, true, false}},
                  {30, 40}},
        TouchCase{"a finger still held when the first lifts is not followed; the next down is",
                  {{Finger(Kind::PointerDown, 1, {10, 20}), Finger(Kind::PointerDown, 2, {90, 90})},
                   {Finger(Kind::PointerUp, 1, {50, 60})},
                   {Finger(Kind::PointerMove, 2, {80, 80}), Finger(Kind::PointerUp, 2, {70, 70})},
                   {Finger(Kind::PointerDown, 3, {30, 40})}},
                  {{true, true, false}, {false, false, true}, {false, false, false}, {true, true, false}},
                  {30, 40}},
        TouchCase{"moves only move", {{kMove}}, {{false, false, false}}, {30, 40}},
        TouchCase{"other events change nothing",
                  {{PlatformEvent{Kind::Background, {}}, PlatformEvent{Kind::Foreground, {}}, PlatformEvent{Kind::Back, {}}}},
                  {{false, false, false}},
                  {0, 0}}),
    lf::test::CaseName{});

// Notes the frame number of each flag it sees during Update, which shows both that an event
// arrived and that it was there in the right frame.
class TouchReader : public lf::Component {
public:
    std::vector<std::string> seen;
    void Update() override {
        // The result is dereferenced unchecked, so this component needs a world that has an Input.
        const lf::Input& in = *GetWorld().Get<lf::Input>();
        if (in.TouchDown()) seen.push_back("down@" + std::to_string(Clock().FrameCount()));
        if (in.TouchUp()) seen.push_back("up@" + std::to_string(Clock().FrameCount()));
    }
};

TEST(Input, PlatformAndDriverEventsReachComponentsInTheSameFrame) {
    lf::test::HeadlessGame game;
    auto* reader = game.CreateObject("Reader")->AddComponent<TouchReader>();
    // An empty first frame, so that the press lands in frame 2.
    game.RunFrames(1);
    game.Backend().PushEvent(kDown);
    game.RunFrames(1);
    game.Eng().PushEvent(kUp);  // as the driver injects them
    // The release is seen in frame 3; frame 4 is there to show that it isn't reported twice.
    game.RunFrames(2);
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"down@2", "up@3"}));
    EXPECT_EQ(game.Eng().GetInput().TouchPosition(), (Vec2{50, 60}));
}

TEST(Input, TheBackKeyIsPressedForTheFrameOfItsEventOnly) {
    struct BackReader : lf::Component {
        std::vector<uint64_t> frames;
        void Update() override {
            // BackPressed is a yes or no for the frame, so a frame is noted once however many back
            // events it had.
            if (GetWorld().Get<lf::Input>()->BackPressed()) frames.push_back(Clock().FrameCount());
        }
    };
    lf::test::HeadlessGame game;
    auto* reader = game.CreateObject("Reader")->AddComponent<BackReader>();
    game.RunFrames(1);
    game.Backend().PushEvent({Kind::Back, {}});
    // Frame 2 sees the key and frame 3 must not.
    game.RunFrames(2);
    game.Eng().PushEvent({Kind::Back, {}});  // as the driver injects it
    // Two presses before one frame: both fall into frame 4 and leave one entry, and frame 5 adds
    // none.
    game.Eng().PushEvent({Kind::Back, {}});
    game.RunFrames(2);
    std::string seen;
    for (uint64_t f : reader->frames) seen += " " + std::to_string(f);
    EXPECT_EQ(reader->frames, (std::vector<uint64_t>{2, 4})) << "expected the back key seen in frames 2 4, got" << seen;
}

TEST(Haptics, ARumbleIsRecordedAndSentToThePlatform) {
    lf::test::HeadlessGame game;
    game.Eng().GetHaptics().Rumble(0.25f, 0.75f, 40);
    game.Eng().GetHaptics().Rumble(1, 0, 15);
    // Holds the latest request together with a count of the requests so far. After the two calls
    // it shows 1, 0 and 15 ms from the second one, and a count of 2.
    const lf::HapticRequest& last = game.Eng().GetHaptics().Last();
    EXPECT_EQ(last.count, 2u);
    EXPECT_EQ(last.low, 1.0f);
    EXPECT_EQ(last.high, 0.0f);
    EXPECT_EQ(last.durationMs, 15u);
    // The backend keeps its own count, so this shows that both rumbles were passed on, not just
    // recorded.
    EXPECT_EQ(game.Backend().LastRumble().count, 2);
    EXPECT_EQ(game.Backend().LastRumble().durationMs, 15u);
}

}  // namespace
