// The frame pacer on a fake clock: frames start evenly at 60 a second whether vsync paces them,
// claims to and does not, or is not there, with sleeps that wake late by various amounts, each
// wait one sleep and no spin; a frame that runs long restarts the beat instead of being caught
// up; and the pacer's prediction of when a frame reaches the screen matches when its present
// returns.
#include "engine/backend/frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/support/case_names.h"

namespace lf {
namespace {

constexpr int64_t kUs = 1'000, kMs = 1'000'000;
constexpr int64_t kPeriod = 1'000'000'000 / 60;

// Each read moves time on a little; each sleep wakes late by a fixed amount plus up to `jitter`
// more.
class FakeClock : public FramePacer::Clock {
public:
    FakeClock(int64_t late, int64_t jitter) : late_(late), jitter_(jitter) {}
    int64_t Now() override {
        ++reads;
        return now += kUs / 4;
    }
    void SleepUntil(int64_t deadline) override {
        seed_ = seed_ * 6364136223846793005ull + 1442695040888963407ull;
        const int64_t extra = jitter_ > 0 ? static_cast<int64_t>((seed_ >> 33) % static_cast<uint64_t>(jitter_)) : 0;
        now = std::max(now, deadline) + late_ + extra;
        ++sleeps;
    }
    int64_t now = 5'000 * kMs;
    int sleeps = 0;
    int64_t reads = 0;

private:
    int64_t late_, jitter_;
    uint64_t seed_ = 42;
};

// A game loop on the fake clock: the frame starts, some work, a present that may wait for the
// display's next vblank (on a beat of its own, `vblankPhase` off the clock's), the wait.
struct Loop {
    FakeClock clock;
    FramePacer pacer{clock};
    int presentHz = 0;           // the display a present waits for; 0: present returns at once
    int64_t presentTakes = 0;    // what a present costs besides any wait for the display
    int64_t vblankPhase = 3 * kMs;
    std::vector<int64_t> starts;
    std::vector<int64_t> predicted;  // at each frame's start, when its picture would be presented
    std::vector<int64_t> presented;  // when each frame's present returned
    int64_t mostReadsInAWait = 0;
    int sleepsAfterTheFirstFrame = 0;

    Loop(int64_t late, int64_t jitter) : clock(late, jitter) {}
    void Frame(int64_t work) {
        pacer.FrameStarted();
        starts.push_back(clock.now);
        predicted.push_back(clock.now + pacer.PresentDelayNs());
        clock.now += work;
        pacer.PresentBegins();
        clock.now += presentTakes;
        if (presentHz > 0) {
            const int64_t refresh = 1'000'000'000 / presentHz;
            clock.now = ((clock.now - vblankPhase) / refresh + 1) * refresh + vblankPhase;
        }
        pacer.PresentReturned();
        presented.push_back(pacer.LastPresentNs());
        const int64_t readsBefore = clock.reads, sleepsBefore = clock.sleeps;
        pacer.Wait(60);
        mostReadsInAWait = std::max(mostReadsInAWait, clock.reads - readsBefore);
        if (starts.size() > 1) sleepsAfterTheFirstFrame += clock.sleeps - sleepsBefore;
    }
};

// Work from half a millisecond to 11.5 ms, varying from frame to frame.
int64_t Work(int frame) { return 500 * kUs + (frame * 7919 % 23) * 500 * kUs; }

struct PacingCase : test::NamedCase {
    bool vsync;
    int refreshRate;  // what the display reports
    int presentHz;    // what presenting really waits for
    int64_t late, jitter;
    int64_t spacingTolerance;
    bool pacerSleeps;
};

class FramePacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(FramePacing, KeepsSixtyEvenFramesASecondWithOneSleepAndNoSpin) {
    const PacingCase& c = GetParam();
    Loop loop(c.late, c.jitter);
    loop.pacer.SetDisplay(c.vsync, c.refreshRate);
    loop.presentHz = c.presentHz;
    const int64_t begin = loop.clock.now;
    for (int i = 0; loop.clock.now - begin < 10'000 * kMs; ++i) loop.Frame(Work(i));

    const int frames = static_cast<int>(loop.starts.size());
    EXPECT_NEAR(frames, 600, 1) << "expected 600 frames in 10 s, got " << frames;
    // Over the first few waits the pacer learns how late sleeps wake.
    for (size_t i = 30; i < loop.starts.size(); ++i) {
        const int64_t spacing = loop.starts[i] - loop.starts[i - 1];
        ASSERT_LE(std::abs(spacing - kPeriod), c.spacingTolerance)
            << "frame " << i << ": expected " << kPeriod / 1000 << " us after the one before, got " << spacing / 1000;
    }
    // A spin reads the clock over and over; a wait reads it before and after its one sleep.
    EXPECT_LE(loop.mostReadsInAWait, 2) << "expected no spin on the clock, got " << loop.mostReadsInAWait
                                        << " reads in one wait";
    if (c.pacerSleeps) {
        EXPECT_GE(loop.clock.sleeps, frames - 2) << "expected a sleep in every wait";
    } else {
        // The first frame may come before the display's first vblank; it is held to the rate.
        EXPECT_EQ(loop.sleepsAfterTheFirstFrame, 0) << "expected presenting to do all the waiting";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Displays, FramePacing,
    ::testing::Values(
        PacingCase{{"no vsync, sleeps wake on time"}, false, 60, 0, 0, 0, 10 * kUs, true},
        PacingCase{{"no vsync, sleeps wake 80 us late"}, false, 60, 0, 80 * kUs, 0, 10 * kUs, true},
        PacingCase{{"no vsync, sleeps wake up to 0.4 ms late"}, false, 60, 0, 0, 400 * kUs, 450 * kUs, true},
        PacingCase{{"no vsync, sleeps always 2 ms late"}, false, 60, 0, 2 * kMs, 0, 10 * kUs, true},
        PacingCase{{"vsync that waits for the display"}, true, 60, 60, 80 * kUs, 0, 10 * kUs, false},
        PacingCase{{"vsync that waits, on a display of a rate not known"}, true, 0, 60, 80 * kUs, 0, 10 * kUs, false},
        PacingCase{{"vsync claimed but presenting does not wait"}, true, 60, 0, 80 * kUs, 0, 10 * kUs, true},
        PacingCase{{"vsync on a refresh rate not known, presenting does not wait"}, true, 0, 0, 80 * kUs, 0, 10 * kUs,
                   true}),
    test::CaseName{});

TEST(FramePacer, ADisplayFasterThanTheRateDoesNotSpeedTheGameUp) {
    Loop loop(80 * kUs, 0);
    loop.pacer.SetDisplay(true, 144);
    loop.presentHz = 144;
    const int64_t begin = loop.clock.now;
    for (int i = 0; loop.clock.now - begin < 10'000 * kMs; ++i) loop.Frame(Work(i));
    EXPECT_NEAR(static_cast<int>(loop.starts.size()), 600, 1)
        << "expected 600 frames in 10 s on a 144 Hz display, got " << loop.starts.size();
}

TEST(FramePacer, FramesThatTakeAsLongAsTheDisplaysPeriodDoNotPassForVsync) {
    // Presenting does not wait, and each frame's work alone takes 15 to 16 ms: long enough to look
    // paced by a display, too short for 60 a second.
    for (int refreshRate : {60, 0}) {
        Loop loop(80 * kUs, 0);
        loop.pacer.SetDisplay(true, refreshRate);
        const int64_t begin = loop.clock.now;
        for (int i = 0; loop.clock.now - begin < 10'000 * kMs; ++i) loop.Frame(15 * kMs + (i % 3) * 400 * kUs);
        EXPECT_NEAR(static_cast<int>(loop.starts.size()), 600, 3)
            << "refresh rate " << refreshRate << ": expected 600 frames in 10 s, got " << loop.starts.size();
        for (size_t i = 60; i < loop.starts.size(); ++i) {
            const int64_t spacing = loop.starts[i] - loop.starts[i - 1];
            ASSERT_LE(std::abs(spacing - kPeriod), 10 * kUs)
                << "refresh rate " << refreshRate << ", frame " << i << ": expected " << kPeriod / 1000
                << " us after the one before, got " << spacing / 1000;
        }
    }
}

TEST(FramePacer, AFrameThatRunsLongRestartsTheBeat) {
    Loop loop(80 * kUs, 0);
    for (int i = 0; i < 30; ++i) loop.Frame(i == 10 ? 50 * kMs : 2 * kMs);
    for (size_t i = 2; i < loop.starts.size(); ++i) {
        const int64_t spacing = loop.starts[i] - loop.starts[i - 1];
        EXPECT_GE(spacing, kPeriod - 50 * kUs)
            << "frame " << i << ": expected no frame run back to back to catch up, got " << spacing / 1000 << " us after the one before";
    }
    EXPECT_GE(loop.starts[11] - loop.starts[10], 50 * kMs);
    EXPECT_LE(loop.starts[11] - loop.starts[10], 50 * kMs + 10 * kUs)
        << "expected the frame after the long one to start at once";
}

TEST(FramePacer, NoTargetRateDoesNotWait) {
    FakeClock clock(0, 0);
    FramePacer pacer(clock);
    for (int i = 0; i < 3; ++i) pacer.Wait(0);
    EXPECT_EQ(clock.sleeps, 0);
    EXPECT_EQ(pacer.LastSleptNs(), 0);
}

struct DelayCase : test::NamedCase {
    bool vsync;
    int refreshRate;
    int presentHz;
    int64_t presentTakes;
    int64_t (*work)(int frame);
    int64_t tolerance;
};

class PresentDelay : public ::testing::TestWithParam<DelayCase> {};

// At the start of each frame the pacer says when that frame's present will return; once it has
// seen a few frames, it says so within the tolerance.
TEST_P(PresentDelay, PredictsWhenTheFramesPictureIsPresented) {
    const DelayCase& c = GetParam();
    Loop loop(60 * kUs, 0);
    loop.pacer.SetDisplay(c.vsync, c.refreshRate);
    loop.presentHz = c.presentHz;
    loop.presentTakes = c.presentTakes;
    for (int i = 0; i < 240; ++i) loop.Frame(c.work(i));
    int64_t worst = 0;
    size_t worstFrame = 0;
    for (size_t i = 20; i < loop.starts.size(); ++i) {
        const int64_t error = std::abs(loop.predicted[i] - loop.presented[i]);
        if (error > worst) worst = error, worstFrame = i;
    }
    EXPECT_LE(worst, c.tolerance) << "frame " << worstFrame << ": expected the picture presented "
                                  << (loop.predicted[worstFrame] - loop.starts[worstFrame]) / 1000
                                  << " us after the frame's start, got "
                                  << (loop.presented[worstFrame] - loop.starts[worstFrame]) / 1000;
    EXPECT_EQ(loop.pacer.LastPresentNs(), loop.presented.back()) << "expected the last present's return";
}

int64_t SteadyWork(int) { return 4 * kMs; }
int64_t WorkFrom3To6Ms(int frame) { return 3 * kMs + (frame * 7 % 4) * kMs; }
int64_t WorkOfOneAndAHalfFrames(int frame) { return 24 * kMs + (frame % 3) * 100 * kUs; }

INSTANTIATE_TEST_SUITE_P(
    Displays, PresentDelay,
    ::testing::Values(
        DelayCase{{"vsync at 60 Hz, steady work"}, true, 60, 60, 0, SteadyWork, 5 * kUs},
        DelayCase{{"vsync at 60 Hz, work from 3 to 6 ms"}, true, 60, 60, 0, WorkFrom3To6Ms, 5 * kUs},
        DelayCase{{"vsync on a display of a rate not known"}, true, 0, 60, 0, WorkFrom3To6Ms, 5 * kUs},
        DelayCase{{"vsync, each frame a vblank and a half of work"}, true, 60, 60, 0, WorkOfOneAndAHalfFrames, 5 * kUs},
        DelayCase{{"no vsync, steady work, a present of 1 ms"}, false, 60, 0, kMs, SteadyWork, 5 * kUs},
        DelayCase{{"vsync claimed, presenting does not wait"}, true, 60, 0, 500 * kUs, SteadyWork, 5 * kUs}),
    test::CaseName{});

TEST(FramePacer, TheFirstFramesTimeCountsFromThePacersStart) {
    FakeClock clock(0, 0);
    FramePacer pacer(clock);
    clock.now += 7 * kMs;
    const int64_t first = pacer.FrameStarted();
    EXPECT_NEAR(first, 7 * kMs, 2 * kUs) << "expected the first frame 7 ms after the pacer's start, got " << first;
    clock.now += 16 * kMs;
    const int64_t second = pacer.FrameStarted();
    EXPECT_NEAR(second, 16 * kMs, 2 * kUs) << "expected 16 ms since the first frame, got " << second;
    EXPECT_EQ(pacer.LastPresentNs(), 0) << "expected no present yet";
}

}  // namespace
}  // namespace lf
