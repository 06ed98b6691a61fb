// The colours of the game's look: the stage's dark violet and the four lane tints (lane 0 to
// 3: left, down, up, right), which the scenes use as well for tints of white art.
#pragma once
#include "tools/art_gen/canvas.h"

namespace art::palette {

inline constexpr Rgba kNight{0.035f, 0.027f, 0.07f, 1};     // the top of the stage
inline constexpr Rgba kViolet{0.09f, 0.06f, 0.17f, 1};      // its middle
inline constexpr Rgba kDusk{0.16f, 0.08f, 0.25f, 1};        // its floor, around the target line
inline constexpr Rgba kOrchid{0.42f, 0.16f, 0.55f, 1};      // the light on the floor
inline constexpr Rgba kInk{0.07f, 0.04f, 0.12f, 1};         // outlines
inline constexpr Rgba kPink{1.0f, 0.55f, 0.8f, 1};          // the catcher, the title, the bar

inline constexpr Rgba kLane[4] = {
    {0.85f, 0.3f, 0.55f, 1},   // left
    {0.3f, 0.6f, 0.95f, 1},    // down
    {0.35f, 0.9f, 0.55f, 1},   // up
    {0.95f, 0.75f, 0.3f, 1},   // right
};

inline Rgba Lighter(Rgba c, float t) { return MixRgba(c, {1, 1, 1, c.a}, t); }
inline Rgba Darker(Rgba c, float t) { return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a}; }

}  // namespace art::palette
