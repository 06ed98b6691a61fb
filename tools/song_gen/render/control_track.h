// One control of the voice over time (a pitch, a formant, a loudness): points joined by straight
// lines, held before the first and after the last. Read forwards in time, as a render does.
#pragma once
#include <algorithm>
#include <vector>

namespace songgen {

class ControlTrack {
public:
    explicit ControlTrack(double initial = 0) : initial_(initial) {}

    // A point at `time`; one earlier than the last point is moved to the last point's time (two
    // points at one time make a step).
    void Add(double time, double value) {
        if (!points_.empty()) time = std::max(time, points_.back().time);
        points_.push_back({time, value});
    }
    double LastTime() const { return points_.empty() ? 0 : points_.back().time; }
    double LastValue() const { return points_.empty() ? initial_ : points_.back().value; }
    bool Empty() const { return points_.empty(); }

    // The value at `time`; successive calls must not go back in time.
    double At(double time) {
        if (points_.empty()) return initial_;
        while (cursor_ + 1 < points_.size() && points_[cursor_ + 1].time <= time) ++cursor_;
        const Point& a = points_[cursor_];
        if (time <= a.time) return a.value;
        if (cursor_ + 1 >= points_.size()) return a.value;
        const Point& b = points_[cursor_ + 1];
        return a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time);
    }
    void Rewind() { cursor_ = 0; }

private:
    struct Point {
        double time;
        double value;
    };
    std::vector<Point> points_;
    size_t cursor_ = 0;
    double initial_;
};

}  // namespace songgen
