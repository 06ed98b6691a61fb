// Angle and component helpers for the engine's vectors: directions in the X-Z plane from an
// angle in degrees and back, and copies of a vector with some components replaced.
#pragma once
#include <optional>

#include "engine/math/vec.h"

class VectorUlti {
public:
    // The unit vector (cos a, 0, sin a) for an angle a in degrees.
    static lf::Vec3 GetVectorFromAngle(float angle);
    // The angle in degrees, in [0, 360), of a direction in the X-Z plane; y only counts through
    // the normalisation, and a vector of length at most 0.00001 gives 0.
    static float GetAngleFromVector(lf::Vec3 dir);
    // v with each given component replaced; v itself is left as it was.
    static lf::Vec3 Set(lf::Vec3 v, std::optional<float> x = std::nullopt, std::optional<float> y = std::nullopt,
                        std::optional<float> z = std::nullopt);
    static lf::Vec2 Set(lf::Vec2 v, std::optional<float> x = std::nullopt, std::optional<float> y = std::nullopt);
    // v + direction.
    static lf::Vec3 Move(lf::Vec3 v, lf::Vec3 direction);
    // (v.x, v.z).
    static lf::Vec2 ToVectorXZ(lf::Vec3 v);
};
