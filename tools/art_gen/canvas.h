// A picture being painted: colour in floats, premultiplied by alpha, painted layer over layer
// ("over", as a painter would), and made into an 8-bit picture at the end, each value rounded
// to its nearest step.
#pragma once
#include "tools/picture/picture.h"

#include <vector>

namespace art {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;  // straight alpha, 0 to 1
};

inline Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }
inline Rgba MixRgba(Rgba x, Rgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Paints `color` over pixel (x, y), covering `cover` (0 to 1) of it.
    void Over(int x, int y, Rgba color, float cover);

    // Paints a layer over the whole canvas: `shade(px, py, color, cover)` is asked for every
    // pixel at its centre (px = x + 0.5, ...) and sets the colour and how much it covers.
    template <class Shade>
    void Layer(Shade&& shade) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                Rgba color;
                float cover = 0;
                shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, color, cover);
                if (cover > 0) Over(x, y, color, cover);
            }
        }
    }

    Picture ToPicture() const;

private:
    int width_;
    int height_;
    std::vector<float> pixels_;  // premultiplied r, g, b, a
};

}  // namespace art
