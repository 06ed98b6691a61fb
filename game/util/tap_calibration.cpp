/*
 * Measures each tap against the nearest multiple of the beat length and sums up the offsets as a
 * median and a mean distance from it. Only the first count_ entries of offsets_ are valid, so
 * sorting and summing stop there.
 */
#include "game/util/tap_calibration.h"

#include <algorithm>
#include <cmath>

bool TapCalibration::AddTap(double heardSeconds) {
    if (Done() || !(beatSeconds_ > 0)) return false;
    // With a beat of 0.5 s, a tap at 1.3 s is 2.6 beats, rounds to beat 3 at 1.5 s and is stored
    // as -200 ms.
    const double nearest = std::round(heardSeconds / beatSeconds_) * beatSeconds_;
    offsets_[static_cast<size_t>(count_++)] = (heardSeconds - nearest) * 1000.0;
    return true;
}

int32_t TapCalibration::MedianMs() const {
    if (count_ == 0) return 0;
    // Sorting a copy keeps offsets_ in tap order, which OffsetMs relies on.
    std::array<double, kTaps> sorted = offsets_;
    std::sort(sorted.begin(), sorted.begin() + count_);
    const size_t mid = static_cast<size_t>(count_ / 2);
    const double median = count_ % 2 == 1 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
    return static_cast<int32_t>(std::lround(median));
}

int32_t TapCalibration::SpreadMs() const {
    if (count_ == 0) return 0;
    const double median = MedianMs();
    double sum = 0;
    for (int i = 0; i < count_; ++i) sum += std::abs(offsets_[static_cast<size_t>(i)] - median);
    return static_cast<int32_t>(std::lround(sum / count_));
}

lf::Vec2 TapCalibration::PlotPoint(int index, double offsetMs) {
    const float x = (static_cast<float>(index) + 0.5f) / kTaps;
    // An offset of 150 ms gives 0.5 + 150 / 600 = 0.75.
    const double y = 0.5 + offsetMs / (2 * kPlotRangeMs);
    return {x, static_cast<float>(std::clamp(y, 0.0, 1.0))};
}
