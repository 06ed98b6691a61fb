// The frame pacer on a fake clock: frames start evenly at 60 a second whether vsync paces them,
// claims to and does not, or is not there, with sleeps that wake late by various amounts; the
// spin at the end of a wait stays a fraction of a millisecond; a frame that runs long restarts
// the beat instead of being caught up.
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

// Each read moves time on a little (as a spinning loop does); each sleep wakes late by a fixed
// amount plus up to `jitter` more.
class FakeClock : public FramePacer::Clock {
public:
    FakeClock(int64_t late, int64_t jitter) : late_(late), jitter_(jitter) {}
    int64_t Now() override { return now += kUs / 4; }
    void SleepFor(int64_t ns) override {
        seed_ = seed_ * 6364136223846793005ull + 1442695040888963407ull;
        const int64_t extra = jitter_ > 0 ? static_cast<int64_t>((seed_ >> 33) % static_cast<uint64_t>(jitter_)) : 0;
        now += ns + late_ + extra;
        ++sleeps;
    }
    int64_t now = 5'000 * kMs;
    int sleeps = 0;

private:
    int64_t late_, jitter_;
    uint64_t seed_ = 42;
};

// A game loop on the fake clock: some work, a present that may wait for the display, the wait.
struct Loop {
    FakeClock clock;
    FramePacer pacer{clock};
    int presentHz = 0;  // the display a present waits for; 0: present returns at once
    std::vector<int64_t> starts;
    int64_t spun = 0, maxSpin = 0;

    Loop(int64_t late, int64_t jitter) : clock(late, jitter) {}
    void Frame(int64_t work) {
        starts.push_back(clock.now);
        clock.now += work;
        if (presentHz > 0) {
            const int64_t refresh = 1'000'000'000 / presentHz;
            clock.now = (clock.now / refresh + 1) * refresh;
        }
        pacer.Wait(60);
        spun += pacer.LastSpunNs();
        maxSpin = std::max(maxSpin, pacer.LastSpunNs());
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

TEST_P(FramePacing, KeepsSixtyEvenFramesASecondSpinningLittle) {
    const PacingCase& c = GetParam();
    Loop loop(c.late, c.jitter);
    loop.pacer.SetDisplay(c.vsync, c.refreshRate);
    loop.presentHz = c.presentHz;
    const int64_t begin = loop.clock.now;
    for (int i = 0; loop.clock.now - begin < 10'000 * kMs; ++i) loop.Frame(Work(i));

    const int frames = static_cast<int>(loop.starts.size());
    EXPECT_NEAR(frames, 600, 1) << "expected 600 frames in 10 s, got " << frames;
    // The first wait starts the beat; over the next few the pacer learns how late sleeps wake.
    for (size_t i = 10; i < loop.starts.size(); ++i) {
        const int64_t spacing = loop.starts[i] - loop.starts[i - 1];
        ASSERT_LE(std::abs(spacing - kPeriod), c.spacingTolerance)
            << "frame " << i << ": expected " << kPeriod / 1000 << " us after the one before, got " << spacing / 1000;
    }
    EXPECT_LE(loop.maxSpin, FramePacer::kMaxSpinNs)
        << "expected no wait to spin more than " << FramePacer::kMaxSpinNs / 1000 << " us, got " << loop.maxSpin / 1000;
    const int64_t elapsed = loop.clock.now - begin;
    EXPECT_LE(loop.spun * 50, elapsed) << "expected at most 2% of the time spun, got " << loop.spun * 100.0 / elapsed
                                       << "%";
    if (c.pacerSleeps) {
        EXPECT_GE(loop.clock.sleeps, frames - 2) << "expected a sleep in every wait";
    } else {
        EXPECT_EQ(loop.clock.sleeps, 0) << "expected presenting to do all the waiting";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Displays, FramePacing,
    ::testing::Values(
        PacingCase{{"no vsync, sleeps wake on time"}, false, 60, 0, 0, 0, 10 * kUs, true},
        PacingCase{{"no vsync, sleeps wake 80 us late"}, false, 60, 0, 80 * kUs, 0, 10 * kUs, true},
        PacingCase{{"no vsync, sleeps wake up to 0.4 ms late"}, false, 60, 0, 0, 400 * kUs, 400 * kUs, true},
        PacingCase{{"no vsync, sleeps always 2 ms late"}, false, 60, 0, 2 * kMs, 0, 10 * kUs, true},
        PacingCase{{"vsync that waits for the display"}, true, 60, 60, 80 * kUs, 0, 10 * kUs, false},
        PacingCase{{"vsync claimed but presenting does not wait"}, true, 60, 0, 80 * kUs, 0, 100 * kUs, true},
        PacingCase{{"vsync on a refresh rate not known"}, true, 0, 0, 80 * kUs, 0, 10 * kUs, true}),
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

TEST(FramePacer, AFrameThatRunsLongRestartsTheBeat) {
    Loop loop(80 * kUs, 0);
    for (int i = 0; i < 30; ++i) loop.Frame(i == 10 ? 50 * kMs : 2 * kMs);
    for (size_t i = 2; i < loop.starts.size(); ++i) {
        const int64_t spacing = loop.starts[i] - loop.starts[i - 1];
        EXPECT_GE(spacing, kPeriod - 10 * kUs)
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
    EXPECT_EQ(pacer.LastSpunNs(), 0);
}

}  // namespace
}  // namespace lf
