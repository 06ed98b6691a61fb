#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

namespace lf {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;  // the overshoot constant of OutBack
}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also a NaN
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 1 - t;
            return 1 - 4 * u * u * u;
        }
        case Ease::InOutSine: return 0.5f * (1 - std::cos(kPi * t));
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + u * u * ((kBack + 1) * u + kBack);
        }
        case Ease::Flash: {
            float u = 1 - t;
            return 1 - u * u * std::cos(1.5f * kPi * t);
        }
    }
    return t;
}

float PunchSwing(float t, int vibrato, float elasticity) {
    if (!(t > 0) || t >= 1) return 0;
    const int swings = std::max(1, vibrato);
    const int halves = 2 * swings;
    // Half-swing h (0, 1, ... 2n-1) is a half period of the sine; its height falls off
    // linearly, and the ones back past the start are scaled by the elasticity.
    const float phase = t * static_cast<float>(halves);
    const int h = std::min(halves - 1, static_cast<int>(phase));
    float height = 1 - static_cast<float>(h) / static_cast<float>(halves);
    if (h % 2 == 1) height *= std::clamp(elasticity, 0.0f, 1.0f);
    return height * std::sin(kPi * phase);
}

}  // namespace lf
