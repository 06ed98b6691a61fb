// A picture file (an atlas page, PNG), decoded as the art's pages are, into RGBA pixels.
#include <cstring>

#include "engine/backend/image_file.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

// Pictures that declare more pixels than any page of the game has are left out here: the
// decoder's allocation for such a picture is being bounded in the reader itself.
constexpr uint64_t kMostPixels = uint64_t{4096} * 4096;

uint32_t BigEndian32(const uint8_t* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }
uint32_t LittleEndian32(const uint8_t* p) { return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0]; }

bool DeclaresHugePicture(const uint8_t* data, size_t size) {
    static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size >= 24 && std::memcmp(data, kPng, sizeof kPng) == 0) {
        return uint64_t{BigEndian32(data + 16)} * BigEndian32(data + 20) > kMostPixels;
    }
    if (size >= 26 && data[0] == 'B' && data[1] == 'M') {
        const uint64_t w = LittleEndian32(data + 18);
        const uint64_t h = LittleEndian32(data + 22);
        return w * (h > 0x7fffffffu ? 0x100000000u - h : h) > kMostPixels;
    }
    return false;
}

}  // namespace

LANEFALL_FUZZ_TARGET(png) {
    if (DeclaresHugePicture(data, size)) return 0;
    const std::filesystem::path file = lf::fuzz::Scratch() / "png" / "page.png";
    lf::fuzz::WriteFile(file, lf::fuzz::Text(data, size));
    lf::RgbaImage image;
    std::string error;
    if (!lf::ImageFile::LoadRgba(file.string(), image, error)) {
        lf::fuzz::Expect(error.find(file.string()) != std::string::npos, "a refused picture's message does not name it: " + error);
        return 0;
    }
    lf::fuzz::Expect(image.Width() > 0 && image.Height() > 0 && image.Pixels() != nullptr, "a decoded picture has no pixels");
    // Every pixel is there to be read.
    const uint8_t* pixels = image.Pixels();
    const size_t bytes = static_cast<size_t>(image.Width()) * static_cast<size_t>(image.Height()) * 4;
    uint8_t sum = 0;
    for (size_t i = 0; i < bytes; i += 997) sum = static_cast<uint8_t>(sum + pixels[i]);
    (void)(sum + pixels[bytes - 1]);
    return 0;
}
