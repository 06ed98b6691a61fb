// The taps of an audio offset calibration: each tap's offset from the nearest beat of a steady
// click (positive: after the beat, as a player hears a sound that reaches them late), their
// median (the offset to take) and spread (how steady they were), and where each tap sits on the
// calibration's plot of offset against the beat.
#pragma once
#include <array>
#include <cstdint>

#include "engine/math/vec.h"

class TapCalibration {
public:
    static constexpr int kTaps = 16;
    // The plot runs from -kPlotRangeMs (bottom) to +kPlotRangeMs (top), the beat in the middle.
    static constexpr double kPlotRangeMs = 300;

    explicit TapCalibration(double beatSeconds) : beatSeconds_(beatSeconds) {}

    void Reset() { count_ = 0; }
    // A tap when the click track is heard at `heardSeconds`. False (nothing kept) once kTaps are in.
    bool AddTap(double heardSeconds);
    int Count() const { return count_; }
    bool Done() const { return count_ >= kTaps; }
    // Tap i's offset from its nearest beat, in milliseconds.
    double OffsetMs(int i) const { return offsets_[static_cast<size_t>(i)]; }

    // The median of the offsets so far (the mean of the middle two for an even count), in whole
    // milliseconds; 0 without taps.
    int32_t MedianMs() const;
    // The mean distance of the offsets from their median, in whole milliseconds; 0 without taps.
    int32_t SpreadMs() const;

    // Where tap `index` with `offsetMs` sits on the plot, each axis 0 to 1: x its place in the
    // row of kTaps (the middle of its column), y its offset (0.5 on the beat, held to the edges).
    static lf::Vec2 PlotPoint(int index, double offsetMs);

private:
    double beatSeconds_;
    std::array<double, kTaps> offsets_{};
    int count_ = 0;
};
