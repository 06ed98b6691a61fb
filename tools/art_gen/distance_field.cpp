#include "tools/art_gen/distance_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace art {
namespace {

constexpr double kFar = 1e12;  // beyond any squared distance of a picture

// One line of the squared distance transform (Felzenszwalb and Huttenlocher): `f` holds 0 at
// the set's pixels and kFar elsewhere, and becomes the squared distance to the nearest one.
void Transform1D(std::vector<double>& f, std::vector<double>& d, std::vector<int>& v, std::vector<double>& z) {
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
    }
    f.swap(d);
}

// The distance from every pixel to the nearest pixel where `in` holds.
std::vector<float> DistanceTo(const std::vector<bool>& in, int w, int h) {
    std::vector<double> grid(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < grid.size(); ++i) grid[i] = in[i] ? 0 : kFar;
    const int n = std::max(w, h);
    std::vector<double> f(static_cast<size_t>(n)), d(static_cast<size_t>(n)), z(static_cast<size_t>(n) + 1);
    std::vector<int> v(static_cast<size_t>(n));
    f.resize(static_cast<size_t>(h));
    d.resize(static_cast<size_t>(h));
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[static_cast<size_t>(y)] = grid[static_cast<size_t>(y) * w + x];
        Transform1D(f, d, v, z);
        for (int y = 0; y < h; ++y) grid[static_cast<size_t>(y) * w + x] = f[static_cast<size_t>(y)];
    }
    f.resize(static_cast<size_t>(w));
    d.resize(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) f[static_cast<size_t>(x)] = grid[static_cast<size_t>(y) * w + x];
        Transform1D(f, d, v, z);
        for (int x = 0; x < w; ++x) grid[static_cast<size_t>(y) * w + x] = f[static_cast<size_t>(x)];
    }
    std::vector<float> out(grid.size());
    for (size_t i = 0; i < grid.size(); ++i) out[i] = static_cast<float>(std::sqrt(grid[i]));
    return out;
}

}  // namespace

DistanceField::DistanceField(const CoverageMask& mask, int margin)
    : width_(mask.width + 2 * margin), height_(mask.height + 2 * margin) {
    const size_t count = static_cast<size_t>(width_) * height_;
    std::vector<float> cover(count, 0.0f);
    std::vector<bool> inside(count), outside(count);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const size_t i = static_cast<size_t>(y) * width_ + x;
            cover[i] = mask.At(x - margin, y - margin);
            inside[i] = cover[i] >= 0.5f;
            outside[i] = !inside[i];
        }
    }
    const std::vector<float> toInside = DistanceTo(inside, width_, height_);
    const std::vector<float> toOutside = DistanceTo(outside, width_, height_);
    distance_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        float d = inside[i] ? -(toOutside[i] - 0.5f) : toInside[i] - 0.5f;
        // Along the edge the coverage says where in the pixel the edge lies.
        if (cover[i] > 0 && cover[i] < 1 && std::fabs(d) <= 1.0f) d = 0.5f - cover[i];
        distance_[i] = d;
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
