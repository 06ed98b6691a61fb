// Pictures from files for both back-ends: PNG (the game's art) or BMP, read through the one
// guarded reading path (a regular file of at most read_limits::kAssetBytes) and decoded by
// SDL2_image, which needs no video device, so the headless game reads them too.
#pragma once
#include <string>

struct SDL_Surface;

namespace lf {

class ImageFile {
public:
    // The decoded picture, for the caller to free with SDL_FreeSurface; null with a message
    // naming the file and the reason in `error`.
    static SDL_Surface* Load(const std::string& path, std::string& error);
};

}  // namespace lf
