// A word as a coverage mask: rendered whole by SDL2_ttf in DejaVu Sans Bold and cropped to the
// pixels its glyphs cover, so the art can shade the letters' outlines like any other shape.
#pragma once
#include <string>
#include <vector>

namespace art {

struct CoverageMask {
    int width = 0, height = 0;
    std::vector<float> cover;  // 0 to 1, rows top to bottom
    float At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return cover[static_cast<size_t>(y) * width + x];
    }
};

// `text` rendered at `pixelSize`, cropped to its ink. False with a message naming the font or
// the text when it cannot be rendered.
bool RenderTextMask(const std::string& fontFile, const std::string& text, int pixelSize, CoverageMask& out,
                    std::string& error);

}  // namespace art
