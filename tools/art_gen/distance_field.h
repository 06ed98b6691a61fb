// The signed distance (in pixels, negative inside) to the edge of a coverage mask, so a word
// drawn by the font can take an outline, a glow and a shine as the drawn shapes do. Exact
// Euclidean distances between pixel centres, refined by the coverage along the edge.
#pragma once
#include <vector>

#include "tools/art_gen/text_mask.h"

namespace art {

class DistanceField {
public:
    // The field of `mask` with `margin` pixels of room around it on every side.
    DistanceField(const CoverageMask& mask, int margin);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The distance at a point of the field (pixel centres at x + 0.5), between pixels blended.
    float Sample(float x, float y) const;

private:
    float At(int x, int y) const;

    int width_, height_;
    std::vector<float> distance_;
};

}  // namespace art
