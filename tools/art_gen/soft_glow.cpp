/*
 * Paints a white square picture whose cover falls from the centre to nothing at the inscribed
 * circle.
 */
#include "tools/art_gen/soft_glow.h"

#include <algorithm>
#include <cmath>

#include "tools/art_gen/canvas.h"

namespace art {

Picture SoftGlow(int size) {
    Canvas c(size, size);
    c.Layer([&](float x, float y, Rgba& color, float& cover) {
        const float dx = x / static_cast<float>(size) * 2 - 1, dy = y / static_cast<float>(size) * 2 - 1;
        // Held at 1, or the squared factor below would rise again in the corners.
        const float r2 = std::min(1.0f, dx * dx + dy * dy);
        color = {1, 1, 1, 1};
        cover = (1 - r2) * (1 - r2) * std::exp(-r2 * 1.5f);
    });
    return c.ToPicture();
}

}  // namespace art
