// The durations of a run's frames, kept in room made before the run (adding one allocates
// nothing), and their median and high percentiles.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

class FrameTimes {
public:
    explicit FrameTimes(size_t capacity) { seconds_.reserve(capacity); }
    void Add(double seconds) {
        if (seconds_.size() < seconds_.capacity()) seconds_.push_back(seconds);
    }
    size_t Count() const { return seconds_.size(); }
    // The share p (0 to 1) of the frames that took at most the result (nearest rank).
    double Percentile(double p) const {
        if (seconds_.empty()) return 0;
        std::vector<double> sorted = seconds_;
        std::sort(sorted.begin(), sorted.end());
        const size_t rank = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
        return sorted[std::min(rank, sorted.size() - 1)];
    }
    double Median() const { return Percentile(0.5); }

private:
    std::vector<double> seconds_;
};

}  // namespace bench
