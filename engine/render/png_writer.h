// Writes 8-bit RGBA images as PNG files, for screenshots. A small encoder of our own:
// the image data goes into stored (uncompressed) deflate blocks, so files are large but exact.
#pragma once
#include <cstdint>
#include <string>

namespace lf {

// Writes `width` × `height` pixels, rows top first, 4 bytes (R, G, B, A) a pixel, to `path`.
// The file is written beside the target under a temporary name and renamed over it, so an
// existing file is replaced whole or not at all. On failure returns false and says why in `error`.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error);

}  // namespace lf
