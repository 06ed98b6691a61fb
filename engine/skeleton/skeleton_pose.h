// The pose of one part of a figure (relative to its parent), and the same composed down the
// hierarchy into the figure's own space, which is what the drawing variants place quads by.
#pragma once
#include "engine/math/vec.h"

namespace lf {

struct PartPose {
    Vec2 position{0, 0};
    float rotation = 0;  // degrees, counter-clockwise
    Vec2 scale{1, 1};
    Color color = Color::White();
    bool visible = true;
};

// A part placed in the figure's space: where its origin is, its turn and its scale.
struct PlacedPart {
    Vec2 position{0, 0};
    float rotation = 0;
    Vec2 scale{1, 1};
};

}  // namespace lf
