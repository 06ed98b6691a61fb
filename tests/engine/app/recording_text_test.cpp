// The text of a recorded run: read back as a script it gives each frame's length and song clock
// advance and each event to the bit, frames of one length in a row as one step; it never grows
// past its limit, and what it holds when full is still a script.
#include "engine/app/recording_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/driver_script.h"

namespace {

using lf::DriverStep;
using lf::PlatformEvent;
using lf::RecordedFrame;

struct Frame {
    std::vector<PlatformEvent> events;
    RecordedFrame frame;
};

// The frames and events a script gives, in order, as the driver runs them.
std::vector<Frame> FramesOf(const std::vector<DriverStep>& steps) {
    std::vector<Frame> out;
    std::vector<PlatformEvent> pending;
    for (const DriverStep& s : steps) {
        if (s.kind == DriverStep::Kind::Events) pending.insert(pending.end(), s.events.begin(), s.events.end());
        auto add = [&](RecordedFrame f) {
            out.push_back({std::move(pending), f});
            pending.clear();
        };
        if (s.kind == DriverStep::Kind::Frames)
            for (int i = 0; i < s.frames; ++i) add({s.frameSeconds.value_or(-1), s.frameAdvance});
        for (const RecordedFrame& f : s.frameList) add(f);
    }
    return out;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(RecordingText, ReadsBackAsTheFramesAndEventsItWasGiven) {
    using Kind = PlatformEvent::Kind;
    std::vector<Frame> given;
    // Lengths as a window measures them (nanoseconds as seconds), runs of one length, song
    // clock advances a hair off the length, and positions no short decimal gives exactly.
    double length = 0.016666666666666666;
    for (int i = 0; i < 40; ++i) {
        Frame f;
        f.frame.seconds = i < 10 ? length : (16'000'000 + i * 37'911) * 1e-9;
        if (i % 3 == 0 && i >= 10) f.frame.songAdvance = f.frame.seconds * (1 + 1e-13 * i);
        if (i >= 25 && i < 30) f.frame = {0.02, 0.0199999999};  // a run with an advance
        if (i >= 10 && i % 4 == 1) f.events.push_back({Kind::PointerMove, {540.29998779296875f, 1500.1f + i}, 3});
        if (i == 12) f.events = {{Kind::PointerDown, {1e-7f, 1919.99f}, 0}, {Kind::Back, {}}, {Kind::Quit, {}}};
        if (i == 33) f.events = {{Kind::Background, {}}, {Kind::Foreground, {}}, {Kind::PointerUp, {0.1f, 0.3f}, 9007199254740993}};
        given.push_back(f);
    }
    lf::RecordingText text(1 << 20, 1024);
    text.Begin(18446744073709551615ull);
    for (const Frame& f : given) {
        ASSERT_TRUE(text.AddEvents(f.events));
        ASSERT_TRUE(text.AddFrame(f.frame.seconds, f.frame.songAdvance));
    }
    text.Finish(nullptr);

    std::vector<DriverStep> steps;
    std::string error;
    ASSERT_TRUE(lf::DriverScript::Parse(text.Text(), steps, error)) << error << "\n" << text.Text();
    ASSERT_EQ(steps.front().kind, DriverStep::Kind::Seed);
    EXPECT_EQ(steps.front().seed, 18446744073709551615ull);
    EXPECT_EQ(text.Text().find("{\"frames\": 10, \"dt\": 0.016666666666666666}"), text.Text().find("{\"frames\""))
        << "expected the first ten frames of one length as one step:\n" << text.Text().substr(0, 300);
    EXPECT_NE(text.Text().find("\"song\": 0.0199999999"), std::string::npos) << "expected a run with its advance as one step";
    const std::vector<Frame> read = FramesOf(steps);
    ASSERT_EQ(read.size(), given.size());
    for (size_t i = 0; i < given.size(); ++i) {
        const RecordedFrame& a = given[i].frame;
        const RecordedFrame& b = read[i].frame;
        EXPECT_TRUE(SameBits(a.seconds, b.seconds)) << "frame " << i << ": expected " << a.seconds << ", got " << b.seconds;
        ASSERT_EQ(a.songAdvance.has_value(), b.songAdvance.has_value()) << "frame " << i;
        if (a.songAdvance) {
            EXPECT_TRUE(SameBits(*a.songAdvance, *b.songAdvance)) << "frame " << i;
        }
        std::vector<PlatformEvent> expected;
        for (const PlatformEvent& e : given[i].events)
            if (e.kind != Kind::Quit) expected.push_back(e);  // the quit is not an input
        ASSERT_EQ(read[i].events.size(), expected.size()) << "frame " << i;
        for (size_t k = 0; k < expected.size(); ++k) {
            const PlatformEvent& e = expected[k];
            const PlatformEvent& g = read[i].events[k];
            EXPECT_EQ(g.kind, e.kind) << "frame " << i << " event " << k;
            if (e.kind == Kind::PointerDown || e.kind == Kind::PointerMove || e.kind == Kind::PointerUp) {
                EXPECT_EQ(g.pointer, e.pointer) << "frame " << i << " event " << k;
                EXPECT_EQ(g.position, e.position) << "frame " << i << " event " << k << ": expected (" << e.position.x
                                                  << ", " << e.position.y << "), got (" << g.position.x << ", "
                                                  << g.position.y << ")";
            }
        }
    }
}

TEST(RecordingText, StaysWithinItsLimitAndAScript) {
    constexpr size_t kLimit = 4096, kTail = 600;
    lf::RecordingText text(kLimit, kTail);
    text.Begin(1);
    const PlatformEvent move{PlatformEvent::Kind::PointerMove, {123.456f, 789.012f}, 0};
    uint64_t added = 0;
    for (int i = 0; i < 1000; ++i) {
        if (!text.AddEvents({&move, 1}) || !text.AddFrame(0.016 + i * 1e-6, std::nullopt)) break;
        ++added;
    }
    EXPECT_LT(added, 1000u) << "expected the text to fill up";
    EXPECT_EQ(text.Frames(), added) << "expected a frame that did not fit left out whole";
    const lf::Json last = {{"expect", {{"frame", added}}}};
    EXPECT_TRUE(text.Finish(&last)) << "expected the tail's room to hold the last step";
    EXPECT_LE(text.Text().size(), kLimit);
    std::vector<DriverStep> steps;
    std::string error;
    ASSERT_TRUE(lf::DriverScript::Parse(text.Text(), steps, error)) << error;
    EXPECT_EQ(FramesOf(steps).size(), added);
    EXPECT_EQ(steps.back().kind, DriverStep::Kind::Expect);

    // A last step larger than the room left is left out, and the text is still a script.
    lf::RecordingText small(512, 16);
    small.Begin(1);
    lf::Json big = {{"expect", {{"texts", std::string(600, 'x')}}}};
    EXPECT_FALSE(small.Finish(&big));
    EXPECT_LE(small.Text().size(), 512u);
    EXPECT_TRUE(lf::DriverScript::Parse(small.Text(), steps, error)) << error;
}

}  // namespace
