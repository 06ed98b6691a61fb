// The map of a sound device's mixes onto the host's clock, fed as the OpenAL device feeds it: a
// device clock that moves once a mix (1024 frames at 48 kHz) by a mixing thread that wakes late
// by up to 12 ms, read about every millisecond (a little late itself). The heard position
// carried on from the last mix must be within a millisecond of a card playing steadily at any
// moment, where the position of the last mix alone trails it by up to a whole mix (21 ms) and
// the mixes' own lateness; also when the sound card's clock drifts against the host's.
#include "engine/backend/openal/mix_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

constexpr int64_t kMix = 1024LL * 1'000'000'000 / 48000;  // ns of sound made by one mix

// A device that starts at host time 1 s and mixes every kMix of its own clock, which runs
// `rate` times as fast as the host's; mix m is done Lateness(m) late, from 0 to 12 ms.
struct FakeDevice {
    double rate = 1.0;
    int64_t Start() const { return 1'000'000'000; }
    // The host time a sound card playing steadily reaches device time `deviceNs`.
    int64_t TrueHostOf(int64_t deviceNs) const { return Start() + static_cast<int64_t>(deviceNs / rate); }
    static int64_t Lateness(int64_t mix) { return static_cast<int64_t>((mix * 7919) % 1201) * 10'000; }
    // The device clock that a poll at `hostNs` sees: that of the last mix done by then.
    int64_t ClockAt(int64_t hostNs) const {
        auto m = static_cast<int64_t>(static_cast<double>(hostNs - Start()) * rate / kMix) + 1;
        while (m > 0 && TrueHostOf(m * kMix) + Lateness(m) > hostNs) --m;
        return m * kMix;
    }
};

// The worst error of the carried heard position (ms) over `seconds` of polls 1 to 1.2 ms apart,
// after the first second.
double WorstErrorMs(const FakeDevice& device, double seconds) {
    lf::MixClock clock;
    std::mt19937 random{3};
    std::uniform_int_distribution<int64_t> step(1'000'000, 1'200'000);
    double worst = 0;
    for (int64_t poll = device.Start(); poll < device.Start() + static_cast<int64_t>(seconds * 1e9); poll += step(random)) {
        const int64_t mix = device.ClockAt(poll);
        clock.Observe(mix, poll);
        if (poll < device.Start() + 1'000'000'000) continue;
        // Carried on by the host's clock from the last mix, as the device does (over one mix a
        // drift is a few µs).
        const double carried = static_cast<double>(mix) + static_cast<double>(poll - clock.HostOf(mix));
        const double truth = static_cast<double>(poll - device.Start()) * device.rate;
        worst = std::max(worst, std::abs(carried - truth) / 1e6);
    }
    return worst;
}

TEST(MixClockTest, TheCarriedPositionStaysWithinAMillisecondWhereTheMixAloneTrailsByAMixAndMore) {
    struct Case {
        const char* name;
        double rate;
    };
    for (const Case c : {Case{"the host's rate", 1.0}, Case{"a card 50 ppm fast", 1.00005},
                         Case{"a card 50 ppm slow", 0.99995}}) {
        FakeDevice device;
        device.rate = c.rate;
        const double worst = WorstErrorMs(device, 10);
        EXPECT_LT(worst, 1.0) << c.name << ": expected within 1 ms, got " << worst << " ms";
    }
}

TEST(MixClockTest, TheMostPunctualMixWinsAndLeavesTheWindowWithItsSeconds) {
    lf::MixClock clock;
    EXPECT_FALSE(clock.Known());
    clock.Observe(0, 5'000'000);
    clock.Observe(kMix, kMix + 2'000'000);
    EXPECT_TRUE(clock.Known());
    EXPECT_EQ(clock.Lag(), 2'000'000) << "expected the smaller lag, got " << clock.Lag();
    // Three seconds on, the card's clock has slipped 1 ms against the host's: the old polls
    // have left the window.
    const int64_t later = 3'000'000'000;
    clock.Observe(later - 3'000'000, later);
    EXPECT_EQ(clock.Lag(), 3'000'000) << "expected the lags of the last two seconds only, got " << clock.Lag();
    EXPECT_EQ(clock.HostOf(1'000), 3'001'000);
}

}  // namespace
