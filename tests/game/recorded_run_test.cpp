// A run recorded as it is played (each frame's length, the song clock's advance where the sound
// moved it, every event with its pointer) and replayed in a fresh game on plain 1/60 s frames:
// the same end to the frame, with the same score, hearts and judgements. Played by a scripted
// hand on steady frames, and by the bot on frames of uneven length shown some time after their
// start, as in the window, where the song clock follows the heard track. A frame of play,
// recorded, allocates nothing.
#include "engine/app/run_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/driver.h"
#include "engine/app/snapshot_query.h"
#include "game/game_driver_hooks.h"
#include "tests/game/game_fixture.h"
#include "tests/support/allocation_counter.h"

namespace {

constexpr uint64_t kSeed = 7;

struct Recording {
    lf::Json end;  // the recorded run's snapshot as it ended
    std::string text;
    std::vector<lf::DriverStep> steps;  // the recording, read as a script
};

// Plays `script` after --play 1 --diff NORMAL, recording it.
Recording Record(const std::string& script, std::function<double()> frameSeconds, double presentDelay) {
    lf::test::TempDir dir;
    lf::test::HeadlessGame game({.seed = kSeed, .frameSeconds = std::move(frameSeconds)});
    game.Backend().SetPresentDelay(presentDelay);
    std::string error;
    EXPECT_TRUE(lf::test::LoadStartupScene(game, error)) << error;
    GameDriverHooks hooks(game.Eng());
    lf::RunRecorder recorder(game.Eng(), hooks, dir.Path() / "run.json", kSeed);
    game.Eng().SetFrameWatcher(&recorder);
    std::ostringstream out, err;
    lf::Driver driver(game.Eng(), hooks, out, err);
    driver.SetRecorder(&recorder);
    driver.SetPlayRequest("1", "NORMAL");
    std::vector<lf::DriverStep> steps;
    EXPECT_TRUE(lf::DriverScript::Parse(script, steps, error)) << error;
    EXPECT_EQ(driver.Run(steps), 0) << err.str();
    Recording r;
    r.end = driver.Snapshot();
    EXPECT_TRUE(recorder.Finish(error)) << error;
    game.Eng().SetFrameWatcher(nullptr);
    r.text = lf::test::ReadFile(dir.Path() / "run.json");
    EXPECT_TRUE(lf::DriverScript::Parse(r.text, r.steps, error)) << error;
    return r;
}

// Runs the recording in a fresh game; its snapshot as it ends.
lf::Json Replay(const Recording& r, int& status, std::string& messages) {
    lf::test::HeadlessGame game({.seed = kSeed});
    std::string error;
    EXPECT_TRUE(lf::test::LoadStartupScene(game, error)) << error;
    GameDriverHooks hooks(game.Eng());
    std::ostringstream out, err;
    lf::Driver driver(game.Eng(), hooks, out, err);
    status = driver.Run(r.steps);
    messages = err.str();
    return driver.Snapshot();
}

void ExpectSameEnd(const char* name, const lf::Json& recorded, const lf::Json& replayed) {
    for (const char* path : {"frame", "time", "screens", "play.score", "play.heart", "play.perfect", "play.good",
                             "play.miss", "play.move", "play.chartTime", "play"}) {
        std::string why;
        const lf::Json* a = lf::SnapshotQuery::LookUp(recorded, path, why);
        const lf::Json* b = lf::SnapshotQuery::LookUp(replayed, path, why);
        ASSERT_NE(a, nullptr) << name << ": the recorded run has no " << path;
        ASSERT_NE(b, nullptr) << name << ": the replay has no " << path;
        EXPECT_EQ(*b, *a) << name << ": " << path << ": expected " << a->dump() << " as recorded, got " << b->dump();
    }
}

TEST(RecordedRun, ReplaysToTheSameEnd) {
    struct Case {
        const char* name;
        const char* script;
        std::function<double()> frameSeconds;  // empty: steady 1/60 s
        double presentDelay;
    };
    // Frames as a window measures them: uneven, now and then one dropped or a stall.
    int frame = 0;
    auto uneven = [&frame] {
        static constexpr double kLengths[] = {0.0161, 0.0172, 0.0158, 0.0169, 0.0166, 0.0333, 0.0163, 0.0171};
        ++frame;
        return frame % 997 == 0 ? 0.1 : kLengths[frame % 8];
    };
    const Case cases[] = {
        {"a hand on steady frames",
         R"([{"until": {"context.isPlaying": true}, "timeout": 10}, {"touch": "down", "x": -1.125}, {"wait": 3},
             {"touch": "move", "x": -0.375}, {"wait": 2}, {"touch": "move", "x": 0.375}, {"wait": 2.5},
             {"touch": "move", "x": 1.125}, {"wait": 1.5}, {"touch": "up"}, {"wait": 2},
             {"touch": "down", "x": 0.375}, {"press": "PlayScreen/ButtonPause"}, {"wait": 1},
             {"press": "PopupPause/ButtonResume"}, {"wait": 4}, {"background": true}, {"frames": 3},
             {"background": false}, {"wait": 3}])",
         nullptr, 0},
        {"the bot on uneven frames shown 12 ms after their start",
         R"([{"until": {"context.isPlaying": true}, "timeout": 10}, {"autoplay": true},
             {"until": {"screens.-1": "WinScreen"}, "timeout": 200}])",
         uneven, 0.012},
    };
    for (const Case& c : cases) {
        const Recording r = Record(c.script, c.frameSeconds, c.presentDelay);
        ASSERT_FALSE(r.steps.empty()) << c.name << ": nothing recorded:\n" << r.text.substr(0, 400);
        EXPECT_EQ(r.steps.front().kind, lf::DriverStep::Kind::Seed) << c.name;
        EXPECT_EQ(r.steps.back().kind, lf::DriverStep::Kind::Expect) << c.name << ": expected the run's end last";

        int status = -1;
        std::string messages;
        const lf::Json replayed = Replay(r, status, messages);
        EXPECT_EQ(status, 0) << c.name << ": expected the replay to meet the recording's own expectation, got "
                             << status << ": " << messages;
        ExpectSameEnd(c.name, r.end, replayed);
    }
}

// What makes each case what it says: the hand misses and catches; the uneven frames are
// recorded at their lengths, and the song clock's advance where the heard track moved it.
TEST(RecordedRun, KeepsWhatTheFrameTook) {
    // Song 1's first player notes land from about 10 s, in lanes 1, 0 and 1: the hand waiting
    // under lane 1 catches two and misses the one between.
    const Recording hand = Record(
        R"([{"until": {"context.isPlaying": true}, "timeout": 10}, {"touch": "down", "x": -1.125}, {"wait": 6},
            {"touch": "move", "x": -0.375}, {"wait": 6}])",
        nullptr, 0);
    EXPECT_GT(hand.end["play"].value("perfect", 0) + hand.end["play"].value("good", 0), 0)
        << "expected the hand to catch notes: " << hand.end["play"].dump();
    EXPECT_GT(hand.end["play"].value("miss", 0), 0) << "expected the hand to miss notes: " << hand.end["play"].dump();
    int downs = 0;
    for (const lf::DriverStep& s : hand.steps) {
        for (const lf::PlatformEvent& e : s.events) downs += e.kind == lf::PlatformEvent::Kind::PointerDown ? 1 : 0;
    }
    EXPECT_EQ(downs, 1) << "expected the hand's one touch down recorded as one event";

    int frame = 0;
    const Recording uneven = Record(
        R"([{"until": {"context.isPlaying": true}, "timeout": 10}, {"autoplay": true}, {"wait": 8}])",
        [&frame] { return ++frame % 2 ? 0.015 : 0.019; }, 0.012);
    std::set<double> lengths;
    int nudged = 0;
    uint64_t frames = 0;
    for (const lf::DriverStep& s : uneven.steps) {
        if (s.kind == lf::DriverStep::Kind::Frames) {
            frames += static_cast<uint64_t>(s.frames);
            lengths.insert(s.frameSeconds.value_or(-1));
            nudged += s.frameAdvance && *s.frameAdvance != *s.frameSeconds ? s.frames : 0;
        }
        for (const lf::RecordedFrame& f : s.frameList) {
            ++frames;
            lengths.insert(f.seconds);
            nudged += f.songAdvance && *f.songAdvance != f.seconds ? 1 : 0;
        }
    }
    EXPECT_EQ(frames, uneven.end.value("frame", uint64_t{0})) << "expected every frame of the run recorded";
    EXPECT_EQ(lengths, (std::set<double>{0.015, 0.019})) << "expected the frames' own lengths";
    EXPECT_GT(nudged, 0) << "expected frames whose song clock the heard track moved off the frame's length";
}

// Recording keeps to the frame's rule: a steady frame of play allocates nothing, recorded too.
TEST(RecordedRun, AFrameOfPlayRecordedAllocatesNothing) {
    lf::test::TempDir dir;
    int frame = 0;
    // The ad service never starts here: its offline retries allocate on their frames, and this
    // is about what the recording costs.
    lf::test::HeadlessGame game({.seed = kSeed,
                                 .frameSeconds = [&frame] { return ++frame % 2 ? 0.015 : 0.019; },
                                 .services = lf::Json{{"ads", lf::Json{{"initialized", false}}}}});
    game.Backend().SetPresentDelay(0.012);
    std::string error;
    ASSERT_TRUE(lf::test::LoadStartupScene(game, error)) << error;
    GameDriverHooks hooks(game.Eng());
    lf::RunRecorder recorder(game.Eng(), hooks, dir.Path() / "run.json", kSeed);
    game.Eng().SetFrameWatcher(&recorder);
    std::ostringstream out, err;
    lf::Driver driver(game.Eng(), hooks, out, err);
    driver.SetRecorder(&recorder);
    driver.SetPlayRequest("2", "HARD");
    std::vector<lf::DriverStep> steps;
    ASSERT_TRUE(lf::DriverScript::Parse(
        R"([{"until": {"context.isPlaying": true}, "timeout": 10}, {"autoplay": true}, {"wait": 3}])", steps, error))
        << error;
    ASSERT_EQ(driver.Run(steps), 0) << err.str();
    const uint64_t before = lf::test::AllocationsSoFar();
    const uint64_t framesBefore = recorder.Frames();
    for (int i = 0; i < 600; ++i) driver.Frame();
    const uint64_t allocations = lf::test::AllocationsSoFar() - before;
    EXPECT_EQ(recorder.Frames() - framesBefore, 600u);
    EXPECT_EQ(allocations, 0u) << "expected no allocation in 600 frames of play, recorded, got " << allocations;
    game.Eng().SetFrameWatcher(nullptr);
}

}  // namespace
