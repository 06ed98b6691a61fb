#include "tools/art_gen/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace art {
namespace {

// Rounded to the nearest step. No dithering: the stretched backdrops are smoothed by the texture
// filter, and a noise pattern would only make every screenshot larger.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(std::floor(v * 255.0f + 0.5f), 0.0f, 255.0f)); }

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0.0f) {}

void Canvas::Over(int x, int y, Rgba color, float cover) {
    const float a = std::clamp(color.a * cover, 0.0f, 1.0f);
    if (a <= 0 || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    const float keep = 1 - a;
    p[0] = color.r * a + p[0] * keep;
    p[1] = color.g * a + p[1] * keep;
    p[2] = color.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

Picture Canvas::ToPicture() const {
    Picture out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
            uint8_t* o = out.At(x, y);
            o[3] = ToByte(p[3]);
            if (o[3] == 0) continue;
            const float a = p[3];
            for (int c = 0; c < 3; ++c) o[c] = ToByte(std::clamp(p[c] / a, 0.0f, 1.0f));
        }
    }
    return out;
}

}  // namespace art
