// Easing curves: exact ends, monotonic where they should be, the overshoot of the popping
// curves, and the swing of a punch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/tween/ease.h"

namespace {

using lf::Ease;
using lf::Evaluate;

// One table row for the tests that loop over the curves. `monotonic` decides whether the rise test
// takes the row at all; `name` goes into failure messages, which could not otherwise tell which
// curve failed.
struct Curve {
    Ease ease;
    const char* name;
    bool monotonic;
};

// A curve gets the end-point and range checks by having a row here. The two rows marked false go
// above 1 on their way, which the rise test would reject; their overshoot is measured in the Flash
// test instead.
const Curve kCurves[] = {
    {Ease::Linear, "Linear", true},        {Ease::InQuad, "InQuad", true},
    {Ease::OutQuad, "OutQuad", true},      {Ease::InOutQuad, "InOutQuad", true},
    {Ease::InCubic, "InCubic", true},      {Ease::OutCubic, "OutCubic", true},
    {Ease::InOutCubic, "InOutCubic", true}, {Ease::InOutSine, "InOutSine", true},
    {Ease::OutBack, "OutBack", false},     {Ease::Flash, "Flash", false},
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndHoldsOutsideTheRange) {
    for (const Curve& c : kCurves) {
        EXPECT_EQ(Evaluate(c.ease, 0), 0.0f) << c.name << ": expected exactly 0 at t = 0";
        EXPECT_EQ(Evaluate(c.ease, 1), 1.0f) << c.name << ": expected exactly 1 at t = 1";
        EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f) << c.name << ": expected t < 0 held to 0";
        EXPECT_EQ(Evaluate(c.ease, 2.0f), 1.0f) << c.name << ": expected t > 1 held to 1";
    }
}

TEST(Ease, PlainCurvesRiseMonotonicallyWithinZeroAndOne) {
    for (const Curve& c : kCurves) {
        if (!c.monotonic) continue;
        // Starting from 0 makes the first sample, t = 0.001, count too: a curve that dips below 0
        // at once fails there. Equal neighbours pass, so a flat stretch is allowed.
        float last = 0;
        for (int i = 1; i <= 1000; ++i) {
            float v = Evaluate(c.ease, static_cast<float>(i) / 1000);
            ASSERT_GE(v, last) << c.name << ": expected no fall at t = " << i / 1000.0 << ", got " << v << " after " << last;
            ASSERT_LE(v, 1.0f) << c.name << ": expected at most 1 at t = " << i / 1000.0 << ", got " << v;
            last = v;
        }
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.5f), 0.5f) << "expected the in-out curves to cross halfway at t = 0.5";
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutSine, 0.5f), 0.5f);
    EXPECT_GT(Evaluate(Ease::OutQuad, 0.25f), 0.25f) << "expected the default (out) curve ahead of linear early on";
}

TEST(Ease, DefaultIsOutQuad) { EXPECT_EQ(lf::kDefaultEase, Ease::OutQuad); }

TEST(Ease, FlashPopsPastTheEndEarlyAndSettlesOntoItFromAbove) {
    // Below 1 until a third of the way, above it after, peaking near 1.18 halfway.
    EXPECT_LT(Evaluate(Ease::Flash, 0.3f), 1.0f);
    float peak = 0;
    // A third lies between samples 333 and 334, so 334 is the first one past the crossing.
    for (int i = 334; i < 1000; ++i) {
        float v = Evaluate(Ease::Flash, static_cast<float>(i) / 1000);
        // Near the end the distance above 1 falls below a float's precision.
        if (i < 950) {
            ASSERT_GT(v, 1.0f) << "expected Flash above 1 at t = " << i / 1000.0 << ", got " << v;
        } else {
            ASSERT_GE(v, 1.0f) << "expected Flash not below 1 at t = " << i / 1000.0 << ", got " << v;
        }
        peak = std::max(peak, v);
    }
    EXPECT_NEAR(peak, 1.18f, 0.02f) << "expected a pop of about 18%, got " << peak;
    // The loop bounds the tail from below; this bounds it from above, so a curve that stayed high
    // and dropped to 1 at the last moment would fail.
    EXPECT_LT(Evaluate(Ease::Flash, 0.95f), 1.01f) << "expected Flash settled near the end";
    float maxBack = 0;
    for (int i = 1; i < 1000; ++i) maxBack = std::max(maxBack, Evaluate(Ease::OutBack, static_cast<float>(i) / 1000));
    EXPECT_NEAR(maxBack, 1.1f, 0.01f) << "expected OutBack to overshoot by about 10%, got " << maxBack;
}

TEST(PunchSwing, SwingsOutToThePunchThenBackByTheElasticityAndEndsAtZero) {
    using lf::PunchSwing;
    struct Case {
        int vibrato;
        float elasticity;
    };
    for (Case c : {Case{1, 1.0f}, Case{1, 0.5f}, Case{1, 0.0f}, Case{3, 1.0f}, Case{3, 0.3f}}) {
        const std::string name = "vibrato " + std::to_string(c.vibrato) + ", elasticity " + std::to_string(c.elasticity);
        // One swing out and back takes 1/vibrato of the time and peaks a quarter of the way into
        // it: at t = 0.25 for vibrato 1, at 1/12 for vibrato 3.
        const float quarter = 1.0f / (4.0f * static_cast<float>(c.vibrato));
        EXPECT_FLOAT_EQ(PunchSwing(quarter, c.vibrato, c.elasticity), 1.0f)
            << name << ": expected the first swing to reach the whole punch";
        EXPECT_EQ(PunchSwing(0, c.vibrato, c.elasticity), 0.0f) << name;
        EXPECT_EQ(PunchSwing(1, c.vibrato, c.elasticity), 0.0f) << name << ": expected exactly 0 at the end";
        float low = 0, high = 0;
        int changes = 0;
        float last = 0;
        for (int i = 1; i < 4000; ++i) {
            float v = PunchSwing(static_cast<float>(i) / 4000, c.vibrato, c.elasticity);
            low = std::min(low, v);
            high = std::max(high, v);
            // A sign change counts between values more than 1e-4 from zero, and `last` skips those
            // inside that band. Rounding noise around a crossing adds no swings, while a slow
            // crossing over several samples still counts once.
            if ((v > 1e-4f && last < -1e-4f) || (v < -1e-4f && last > 1e-4f)) ++changes;
            if (std::abs(v) > 1e-4f) last = v;
        }
        EXPECT_LE(high, 1.0f) << name;
        // The first swing back is 1 - 1/(2n) of the way, scaled by the elasticity.
        const float back = (1 - 1.0f / (2.0f * static_cast<float>(c.vibrato))) * c.elasticity;
        // Vibrato 1 with elasticity 0.5 gives 0.5 * 0.5 = 0.25; vibrato 3 with 0.3 gives 5/6 * 0.3
        // = 0.25 as well.
        EXPECT_NEAR(-low, back, 0.01f) << name << ": expected the swing back past the start to be " << back;
        // Three swings are six half swings with five sign changes between them. At elasticity 0
        // the swing back has no depth, so there is no change of sign to count.
        if (c.elasticity > 0) {
            EXPECT_EQ(changes, 2 * c.vibrato - 1) << name << ": expected " << c.vibrato << " swings out and back";
        }
    }
}

}  // namespace
