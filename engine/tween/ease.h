// Easing curves: how a tween's progress (0 to 1 in time) maps to the share of the way from
// its start value to its end value; and the swing of a punch.
#pragma once
#include <cstdint>

namespace lf {

enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InOutSine,
    // Passes the end value and comes back onto it (overshoot of about 10%).
    OutBack,
    // A quick pop: rises fast, passes the end value a third of the way in, peaks about 18%
    // beyond it halfway, then settles back onto it from above without undershooting:
    //   f(t) = 1 - (1 - t)^2 * cos(1.5 * pi * t)
    Flash,
};

// The curve every tween uses unless told otherwise.
constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased share at progress `t`; t is held to 0..1, and 0 and 1 map exactly to 0 and 1.
float Evaluate(Ease ease, float t);

// The swing of a punch at progress `t` (held to 0..1), as a share of the punch vector: it goes
// out to +1 and back through 0 `vibrato` times (at least once), each half-swing smaller than
// the last, the swings back past the start scaled by `elasticity` (0: never past the start,
// 1: as far back as out). Exactly 0 at t = 0 and t = 1.
float PunchSwing(float t, int vibrato, float elasticity);

}  // namespace lf
