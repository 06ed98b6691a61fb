// Saves an SDL surface as a PNG file through SDL2_image's writer (compressed), replacing the
// file whole or not at all: the picture is encoded in memory first and written atomically.
#pragma once
#include <string>

struct SDL_Surface;

namespace lf {

class PngFile {
public:
    // False, with the reason in `error` (naming `path`), when it cannot be encoded or written.
    static bool Save(SDL_Surface& surface, const std::string& path, std::string& error);
};

}  // namespace lf
