#include "tools/art_gen/distance_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace art {
namespace {

constexpr double kFar = 1e12;  // beyond any squared distance of a picture

// One line of the squared distance transform (Felzenszwalb and Huttenlocher): `f` holds 0 at
// the set's pixels and kFar elsewhere, and becomes the squared distance to the nearest one;
// `nearest` gets the index of that one.
void Transform1D(std::vector<double>& f, std::vector<double>& d, std::vector<int>& v, std::vector<double>& z,
                 std::vector<int>& nearest) {
    const int n = static_cast<int>(f.size());
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<double>::infinity();
    z[1] = std::numeric_limits<double>::infinity();
    auto cross = [&](int q, int p) { return ((f[q] + double(q) * q) - (f[p] + double(p) * p)) / (2.0 * (q - p)); };
    for (int q = 1; q < n; ++q) {
        double s = cross(q, v[k]);
        while (s <= z[k]) {
            --k;
            s = cross(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<double>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        const double dq = q - v[k];
        d[q] = dq * dq + f[v[k]];
        nearest[q] = v[k];
    }
    f.swap(d);
}

}  // namespace

DistanceField::DistanceField(const CoverageMask& mask, int margin)
    : width_(mask.width + 2 * margin), height_(mask.height + 2 * margin) {
    const int w = width_, h = height_;
    const size_t count = static_cast<size_t>(w) * h;
    std::vector<float> cover(count);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) cover[static_cast<size_t>(y) * w + x] = mask.At(x - margin, y - margin);
    auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && cover[static_cast<size_t>(y) * w + x] >= 0.5f;
    };
    // The edge's pixels: those it crosses (partly covered), and the inside ones beside an
    // outside one (an edge drawn without shades).
    std::vector<double> grid(count, kFar);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float c = cover[static_cast<size_t>(y) * w + x];
            const bool in = c >= 0.5f;
            const bool border = in && (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1));
            if ((c > 0 && c < 1) || border) grid[static_cast<size_t>(y) * w + x] = 0;
        }
    // The distance to the nearest edge pixel's centre, and which one it is.
    const int n = std::max(w, h);
    std::vector<double> f, d(static_cast<size_t>(n)), z(static_cast<size_t>(n) + 1);
    std::vector<int> v(static_cast<size_t>(n)), nearest(static_cast<size_t>(n));
    std::vector<int> nearestRow(count), nearestColumn(count);
    f.resize(static_cast<size_t>(h));
    d.resize(static_cast<size_t>(h));
    nearest.resize(static_cast<size_t>(h));
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[static_cast<size_t>(y)] = grid[static_cast<size_t>(y) * w + x];
        Transform1D(f, d, v, z, nearest);
        for (int y = 0; y < h; ++y) {
            grid[static_cast<size_t>(y) * w + x] = f[static_cast<size_t>(y)];
            nearestRow[static_cast<size_t>(y) * w + x] = nearest[static_cast<size_t>(y)];
        }
    }
    f.resize(static_cast<size_t>(w));
    d.resize(static_cast<size_t>(w));
    nearest.resize(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) f[static_cast<size_t>(x)] = grid[static_cast<size_t>(y) * w + x];
        Transform1D(f, d, v, z, nearest);
        for (int x = 0; x < w; ++x) {
            grid[static_cast<size_t>(y) * w + x] = f[static_cast<size_t>(x)];
            nearestColumn[static_cast<size_t>(y) * w + x] = nearest[static_cast<size_t>(x)];
        }
    }
    // The edge lies (0.5 - coverage) beyond the nearest edge pixel's centre, away from the
    // inside: so much further from a point outside, and so much nearer to one inside.
    distance_.resize(count);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            if (grid[i] >= kFar) {  // no edge at all
                distance_[i] = inside(x, y) ? -1e6f : 1e6f;
                continue;
            }
            const int ex = nearestColumn[i], ey = nearestRow[static_cast<size_t>(y) * w + ex];
            const float offset = 0.5f - cover[static_cast<size_t>(ey) * w + ex];
            const float toEdgePixel = static_cast<float>(std::sqrt(grid[i]));
            distance_[i] = (inside(x, y) ? -toEdgePixel : toEdgePixel) + offset;
        }
}

float DistanceField::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        // Beyond the field: at least as far as its nearest edge pixel, and more.
        const int cx = std::clamp(x, 0, width_ - 1), cy = std::clamp(y, 0, height_ - 1);
        return distance_[static_cast<size_t>(cy) * width_ + cx] + std::hypot(float(x - cx), float(y - cy));
    }
    return distance_[static_cast<size_t>(y) * width_ + x];
}

float DistanceField::Sample(float x, float y) const {
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    const float top = At(x0, y0) + (At(x0 + 1, y0) - At(x0, y0)) * tx;
    const float bottom = At(x0, y0 + 1) + (At(x0 + 1, y0 + 1) - At(x0, y0 + 1)) * tx;
    return top + (bottom - top) * ty;
}

}  // namespace art
