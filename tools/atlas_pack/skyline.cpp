/*
 * Each placement tries a rectangle at the left edge of every segment, where RestingY gives the
 * height it would sit at. Place keeps the best of these and then rebuilds the segment list around
 * the new top. Both count on the segments touching one another without gaps, from 0 to the page
 * width, and the rebuild keeps that true.
 */
#include "tools/atlas_pack/skyline.h"

#include <algorithm>
#include <climits>

Skyline::Skyline(int width, int height) : width_(width), height_(height) { segments_.push_back({0, 0, width}); }

// The highest segment under the rectangle decides. With segments 4 wide at 10 and 8 wide at 6, a
// width of 6 rests at 10 from the first and at 6 from the second.
int Skyline::RestingY(size_t i, int w, int h) const {
    const int x = segments_[i].x;
    if (x + w > width_) return -1;
    int y = 0;
    int covered = 0;
    for (size_t k = i; k < segments_.size() && covered < w; ++k) {
        y = std::max(y, segments_[k].y);
        covered += segments_[k].width;
    }
    if (y + h > height_) return -1;
    return y;
}

bool Skyline::Place(int w, int h, int& x, int& y) {
    if (w <= 0 || h <= 0) return false;
    size_t best = segments_.size();
    int bestTop = INT_MAX;
    int bestX = INT_MAX;
    for (size_t i = 0; i < segments_.size(); ++i) {
        const int restY = RestingY(i, w, h);
        if (restY < 0) continue;
        const int top = restY + h;
        if (top < bestTop || (top == bestTop && segments_[i].x < bestX)) {
            best = i;
            bestTop = top;
            bestX = segments_[i].x;
        }
    }
    if (best == segments_.size()) return false;
    x = bestX;
    y = bestTop - h;

    // The new segment replaces whatever it covers; a segment it covers in part keeps its rest.
    const int right = x + w;
    std::vector<Segment> next;
    next.reserve(segments_.size() + 2);
    for (size_t i = 0; i < best; ++i) next.push_back(segments_[i]);
    next.push_back({x, bestTop, w});
    for (size_t i = best; i < segments_.size(); ++i) {
        const Segment& s = segments_[i];
        const int end = s.x + s.width;
        // Segments ending by `right` are buried whole. One spanning 0 to 10 under a rectangle
        // ending at 4 leaves a piece 6 wide, starting at 4.
        if (end <= right) continue;
        const int start = std::max(s.x, right);
        next.push_back({start, s.y, end - start});
    }
    // Neighbours at one height are one segment.
    segments_.clear();
    for (const Segment& s : next) {
        if (!segments_.empty() && segments_.back().y == s.y) {
            segments_.back().width += s.width;
        } else {
            segments_.push_back(s);
        }
    }
    return true;
}
