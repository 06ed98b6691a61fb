// Tests of the vector helpers: angles in the X-Z plane both ways, and component replacement.
#include "game/util/vector_ulti.h"

#include <gtest/gtest.h>

namespace {

using lf::Vec2;
using lf::Vec3;

// The angle runs from +X towards +Z and ignores y, so {2, 100, 2} is 45 degrees. A vector too
// short to have a direction gives 0, which is why the tiny diagonal case expects 0 and not 45.
TEST(VectorUltiTest, AngleFromVectorIsInDegreesFromZeroTo360) {
    struct Case {
        Vec3 dir;
        float angle;
    } cases[] = {
        {{0, 5, -1}, 270},     {{1, 0, 0}, 0},      {{0, 0, 1}, 90},     {{-1, 0, 0}, 180},
        {{2, 100, 2}, 45},     {{-3, 0, -3}, 225},  {{0, 0, 0}, 0},      {{0.000005f, 0, 0.000005f}, 0},
        {{1, 0, -1e-7f}, 0},  // just below 0 wraps to 360 in float; must stay below 360
    };
    for (const Case& c : cases) {
        float a = VectorUlti::GetAngleFromVector(c.dir);
        EXPECT_NEAR(a, c.angle, 1e-3f) << "dir (" << c.dir.x << ", " << c.dir.y << ", " << c.dir.z << ")";
        EXPECT_GE(a, 0.0f);
        // Strict, because the tolerance above cannot guard the upper end. For z of -1e-7 the angle
        // is about -0.000006 degrees, and adding 360 in float rounds to exactly 360.
        EXPECT_LT(a, 360.0f);
    }
}

// Angles outside one turn are accepted: -90 points along -Z, and 450 is the same as 90.
TEST(VectorUltiTest, VectorFromAngleIsAUnitVectorInTheXZPlane) {
    struct Case {
        float angle;
        Vec3 dir;
    } cases[] = {{0, {1, 0, 0}}, {90, {0, 0, 1}}, {180, {-1, 0, 0}}, {-90, {0, 0, -1}}, {450, {0, 0, 1}}};
    for (const Case& c : cases) {
        Vec3 v = VectorUlti::GetVectorFromAngle(c.angle);
        EXPECT_NEAR(v.x, c.dir.x, 1e-5f) << "angle " << c.angle;
        EXPECT_EQ(v.y, 0.0f) << "angle " << c.angle;
        EXPECT_NEAR(v.z, c.dir.z, 1e-5f) << "angle " << c.angle;
    }
    // 200 degrees tests the quadrant, since a plain arctangent of z / x would return 20.
    for (float a : {10.0f, 135.0f, 200.0f, 359.0f})
        EXPECT_NEAR(VectorUlti::GetAngleFromVector(VectorUlti::GetVectorFromAngle(a)), a, 1e-3f) << "angle " << a;
}

TEST(VectorUltiTest, SetReplacesOnlyTheGivenComponents) {
    const Vec3 v{1, 2, 3};
    EXPECT_EQ(VectorUlti::Set(v), v);
    EXPECT_EQ(VectorUlti::Set(v, std::nullopt, 9.0f), Vec3(1, 9, 3));
    EXPECT_EQ(VectorUlti::Set(v, std::nullopt, std::nullopt, 0.0f), Vec3(1, 2, 0)) << "0 is a value, not absent";
    EXPECT_EQ(VectorUlti::Set(v, 7.0f, 8.0f, 9.0f), Vec3(7, 8, 9));
    EXPECT_EQ(VectorUlti::Set(Vec2{1, 2}, std::nullopt, 5.0f), Vec2(1, 5));
    // Arguments left off at the end count as absent, so y stays 2.
    EXPECT_EQ(VectorUlti::Set(Vec2{1, 2}, 4.0f), Vec2(4, 2));
}

TEST(VectorUltiTest, MoveAddsAndToVectorXZDropsY) {
    EXPECT_EQ(VectorUlti::Move({1, 2, 3}, {0.5f, -2, 1}), Vec3(1.5f, 0, 4));
    // The z component becomes the y of the flat vector.
    EXPECT_EQ(VectorUlti::ToVectorXZ({1, 2, 3}), Vec2(1, 3));
}

}  // namespace
