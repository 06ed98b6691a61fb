// The map of a sound device's mixes onto the host's clock, fed as OpenAL Soft feeds it: a device
// clock that moves once a mix (1024 frames at 48 kHz, woken a little late each time), read once
// a frame (60 a second, a little late too). The heard position carried on from the last mix
// must be within a millisecond of a card playing steadily at any moment (the mixes' own
// lateness is most of that), where the position of the last mix alone trails it by up to a
// whole mix (21 ms); also when the sound card's clock drifts against the host's.
#include "engine/backend/openal/mix_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <algorithm>

namespace {

constexpr int64_t kMix = 1024LL * 1'000'000'000 / 48000;  // ns of sound made by one mix
constexpr int64_t kFrame = 1'000'000'000 / 60;

// A device that starts at host time 1 s and mixes every kMix of its own clock, which runs
// `rate` times as fast as the host's; each mix is done a little late, between 0 and 0.4 ms.
struct FakeDevice {
    double rate = 1.0;
    int64_t Start() const { return 1'000'000'000; }
    // The host time a sound card playing steadily reaches device time `deviceNs`.
    int64_t TrueHostOf(int64_t deviceNs) const { return Start() + static_cast<int64_t>(deviceNs / rate); }
    static int64_t Lateness(int64_t mix) { return static_cast<int64_t>((mix * 7919) % 401) * 1000; }
    // The device clock that a poll at `hostNs` sees: that of the last mix done by then.
    int64_t ClockAt(int64_t hostNs) const {
        auto m = static_cast<int64_t>(static_cast<double>(hostNs - Start()) * rate / kMix) + 1;
        while (m > 0 && TrueHostOf(m * kMix) + Lateness(m) > hostNs) --m;
        return m * kMix;
    }
};

// The worst error of the carried heard position over `seconds` of frames, after the first
// second, with the source playing from the device's start.
double WorstErrorMs(FakeDevice& device, double seconds) {
    lf::MixClock clock;
    std::mt19937 random{3};
    std::uniform_int_distribution<int64_t> pollLate(0, 2'000'000);
    double worst = 0;
    const int frames = static_cast<int>(seconds * 60);
    for (int f = 0; f < frames; ++f) {
        const int64_t poll = device.Start() + kFrame * f + pollLate(random);
        const int64_t mix = device.ClockAt(poll);
        clock.Observe(mix, poll);
        if (f < 60) continue;
        // The source's offset is the device clock (in the device's seconds) at the mix.
        // Carried on by the host's clock, as the device does (over one mix a drift is a few µs).
        const double carried = static_cast<double>(mix) + static_cast<double>(poll - clock.HostOf(mix));
        const double truth = static_cast<double>(poll - device.Start()) * device.rate;
        worst = std::max(worst, std::abs(carried - truth) / 1e6);
    }
    return worst;
}

TEST(MixClockTest, TheCarriedPositionStaysWithinAMillisecondWhereTheMixAloneTrailsByAMix) {
    struct Case {
        const char* name;
        double rate;
        double seconds;
    };
    for (const Case c : {Case{"the host's rate", 1.0, 5}, Case{"a card 50 ppm fast", 1.00005, 10},
                         Case{"a card 50 ppm slow", 0.99995, 10}}) {
        FakeDevice device;
        device.rate = c.rate;
        const double worst = WorstErrorMs(device, c.seconds);
        EXPECT_LT(worst, 1.0) << c.name << ": expected within 1 ms, got " << worst << " ms";
    }
}

TEST(MixClockTest, APollBeforeAndAPollAfterAMixPlaceItAndOldPollsLeaveTheWindow) {
    lf::MixClock clock;
    EXPECT_FALSE(clock.Known());
    // The mix that takes the device clock to 10 ms comes at host time 11 ms (a lag of 1 ms):
    // seen not yet at 10.8 ms, seen at 11.4 ms.
    clock.Observe(10'000'000 - kMix, 10'800'000);
    clock.Observe(10'000'000, 11'400'000);
    EXPECT_TRUE(clock.Known());
    EXPECT_EQ(clock.Lag(), 1'100'000) << "expected the middle of 0.8 and 1.4 ms, got " << clock.Lag();
    EXPECT_EQ(clock.HostOf(20'000'000), 21'100'000);
    // Seconds later the card has slipped to a lag of 3 ms: the old polls no longer count.
    const int64_t mix = 3'000'000'000;
    clock.Observe(mix - kMix, mix + 2'900'000);
    clock.Observe(mix, mix + 3'100'000);
    EXPECT_EQ(clock.Lag(), 3'000'000) << "expected the lag of the last second only, got " << clock.Lag();
}

}  // namespace
