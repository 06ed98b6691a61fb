// The calibration's taps: each one's offset from its nearest beat (a tap late by more than half a
// beat is early for the next), their median and spread, and where each sits on the plot.
#include "game/util/tap_calibration.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Seconds per beat, so beats fall at 0, 0.6, 1.2 and so on, and a tap more than 0.3 s late belongs
// to the next one.
constexpr double kBeat = 0.6;

// Taps at 0.63, 1.18 and 1.85 are 30, -20 and 50 ms off, so the median is 30. The spread is the
// mean distance from that median: (0 + 50 + 20) / 3, which gives 23.
TEST(TapCalibrationTest, TheMedianOfTheOffsetsFromTheNearestBeatIsTheResult) {
    const struct {
        const char* name;
        // A tap at 0.95 is 350 ms after one beat but 250 ms before the beat at 1.2, hence the
        // median of -250. Times before 0 are allowed too.
        std::vector<double> heard;  // where the click track was heard at each tap, seconds
        int32_t median;
        int32_t spread;
    } cases[] = {
        {"no taps", {}, 0, 0},
        {"one late tap", {1.24}, 40, 0},
        {"an odd count: the middle one", {0.63, 1.18, 1.85}, 30, 23},
        {"an even count: the mean of the middle two", {0.61, 1.23, 1.85, 2.47}, 40, 20},
        {"late past half a beat reads early for the next", {0.95, 1.55, 2.15}, -250, 0},
        {"an outlier does not move the median", {0.62, 1.22, 1.82, 2.42, 3.2}, 20, 36},
        {"before the first beat", {-0.05, 0.55, 1.15}, -50, 0},
    };
    for (const auto& c : cases) {
        TapCalibration taps(kBeat);
        for (double h : c.heard) EXPECT_TRUE(taps.AddTap(h)) << c.name;
        EXPECT_EQ(taps.Count(), static_cast<int>(c.heard.size())) << c.name;
        EXPECT_EQ(taps.MedianMs(), c.median) << c.name << ": expected a median of " << c.median << " ms, got "
                                             << taps.MedianMs();
        EXPECT_EQ(taps.SpreadMs(), c.spread) << c.name << ": expected a spread of " << c.spread << " ms, got "
                                             << taps.SpreadMs();
    }
}

TEST(TapCalibrationTest, TakesSixteenTapsAndNoMore) {
    TapCalibration taps(kBeat);
    // Each tap is 10 ms late on its own beat, which gives the median checked below.
    for (int i = 0; i < TapCalibration::kTaps; ++i) EXPECT_TRUE(taps.AddTap(i * kBeat + 0.01));
    EXPECT_TRUE(taps.Done());
    EXPECT_FALSE(taps.AddTap(20 * kBeat + 0.2)) << "expected a tap past the sixteenth to be refused";
    EXPECT_EQ(taps.MedianMs(), 10);
    // Reset must clear the taps as well as the finished state, so that a new round can be taken.
    taps.Reset();
    EXPECT_EQ(taps.Count(), 0);
    EXPECT_FALSE(taps.Done());
}

// The x is the middle of the tap's column, (index + 0.5) / 16. The y is 0.5 plus the offset over
// one 600 ms beat, held between 0 and 1: 150 ms gives 0.75, and 400 ms would give 1.17 and is held
// at 1.
TEST(TapCalibrationTest, EachTapSitsInItsOwnColumnAtItsOffsetWithTheBeatAcrossTheMiddle) {
    const struct {
        const char* name;
        int index;
        double offsetMs;
        float x, y;
    } cases[] = {
        {"the first, on the beat", 0, 0, 0.5f / 16, 0.5f},
        {"the last, late", 15, 150, 15.5f / 16, 0.75f},
        {"early", 3, -300, 3.5f / 16, 0.0f},
        {"later than the plot: held at its top", 7, 400, 7.5f / 16, 1.0f},
        {"earlier than the plot: held at its bottom", 8, -1000, 8.5f / 16, 0.0f},
    };
    for (const auto& c : cases) {
        const lf::Vec2 p = TapCalibration::PlotPoint(c.index, c.offsetMs);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.name << ": expected x " << c.x << ", got " << p.x;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.name << ": expected y " << c.y << ", got " << p.y;
    }
}

}  // namespace
