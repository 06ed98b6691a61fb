// The kind and size a picture file declares, read from its first bytes without decoding it,
// so that a file whose header asks for a huge picture is refused before any memory is taken
// for its pixels. Only the two kinds the game reads: PNG and BMP.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace lf {

struct PictureHeader {
    enum class Kind { Png, Bmp };
    Kind kind = Kind::Png;
    int64_t width = 0;
    int64_t height = 0;

    // False with the problem in `error` ("not a PNG or BMP picture", "its PNG header is cut
    // short", ...) when `bytes` do not start with a header the game reads.
    static bool Read(std::string_view bytes, PictureHeader& out, std::string& error);
    // "PNG" or "BMP", as SDL2_image names them.
    const char* KindName() const { return kind == Kind::Png ? "PNG" : "BMP"; }
};

}  // namespace lf
