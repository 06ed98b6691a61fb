// Signed distances of the shapes the art is drawn from (negative inside, in the units of the
// point given), and the small helpers that turn them into soft, anti-aliased coverage.
#pragma once
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace art {

struct P {
    float x = 0, y = 0;
    P operator+(P o) const { return {x + o.x, y + o.y}; }
    P operator-(P o) const { return {x - o.x, y - o.y}; }
    P operator*(float s) const { return {x * s, y * s}; }
};

inline float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
inline float Length(P a) { return std::sqrt(Dot(a, a)); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline float Smoothstep(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
// How much of a pixel a shape covers, from its distance in pixels at the pixel's centre.
inline float Coverage(float distancePx) { return Clamp01(0.5f - distancePx); }
// A soft falloff outside a shape: 1 at its edge, fading over about `radiusPx`.
inline float GlowFalloff(float distancePx, float radiusPx) {
    if (distancePx <= 0) return 1;
    return std::exp(-distancePx / radiusPx) * (1 - Smoothstep(radiusPx * 4, radiusPx * 6, distancePx));
}

inline float Circle(P p, float r) { return Length(p) - r; }

// A box of half size `half` with corners rounded by `r` (r <= both halves).
inline float RoundedBox(P p, P half, float r) {
    const P q{std::fabs(p.x) - half.x + r, std::fabs(p.y) - half.y + r};
    const P outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A closed polygon (any winding).
inline float Polygon(P p, const std::vector<P>& v) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const P e = v[j] - v[i];
        const P w = p - v[i];
        const P b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
        d = std::min(d, Dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// A heart about 1.2 wide and 1.1 high, its point at the origin and its lobes up (y up).
inline float Heart(P p) {
    p.x = std::fabs(p.x);
    if (p.y + p.x > 1.0f) return Length(p - P{0.25f, 0.75f}) - std::sqrt(2.0f) / 4.0f;
    const P a = p - P{0.0f, 1.0f};
    const float m = 0.5f * std::max(p.x + p.y, 0.0f);
    const P b = p - P{m, m};
    return std::sqrt(std::min(Dot(a, a), Dot(b, b))) * (p.x - p.y > 0 ? 1.0f : -1.0f);
}

// A five-pointed star of outer radius `r`, its inner points at `inner` of it, a point up (y down).
inline float Star(P p, float r, float inner) {
    std::vector<P> v;
    for (int i = 0; i < 10; ++i) {
        const float angle = -1.5707963f + static_cast<float>(i) * 0.62831853f;
        const float radius = i % 2 == 0 ? r : r * inner;
        v.push_back({std::cos(angle) * radius, std::sin(angle) * radius});
    }
    return Polygon(p, v);
}

}  // namespace art
