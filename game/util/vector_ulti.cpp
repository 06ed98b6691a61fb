/*
 * Converts between angles in degrees and directions in the X-Z plane, with 0 along +x and 90 along
 * +z, and builds changed copies of vectors passed by value.
 */
#include "game/util/vector_ulti.h"

#include <cmath>

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
}  // namespace

lf::Vec3 VectorUlti::GetVectorFromAngle(float angle) {
    float r = angle * kDegToRad;
    return {std::cos(r), 0.0f, std::sin(r)};
}

float VectorUlti::GetAngleFromVector(lf::Vec3 dir) {
    lf::Vec3 n = dir.Normalized();
    // atan2 gives -180 to 180, so (0, 0, -1) yields -90 here and becomes 270 below.
    float a = std::atan2(n.z, n.x) * kRadToDeg;
    if (a < 0) a += 360.0f;
    // A tiny negative angle rounds up to exactly 360 in float; that direction is 0.
    if (a >= 360.0f) a = 0.0f;
    return a;
}

lf::Vec3 VectorUlti::Set(lf::Vec3 v, std::optional<float> x, std::optional<float> y, std::optional<float> z) {
    // Only an empty optional keeps v's component; a given 0 replaces it.
    return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}

lf::Vec2 VectorUlti::Set(lf::Vec2 v, std::optional<float> x, std::optional<float> y) {
    return {x.value_or(v.x), y.value_or(v.y)};
}

lf::Vec3 VectorUlti::Move(lf::Vec3 v, lf::Vec3 direction) { return v + direction; }

lf::Vec2 VectorUlti::ToVectorXZ(lf::Vec3 v) { return {v.x, v.z}; }
