// Pictures are judged by the size their header declares before anything is decoded: one larger
// than a texture may be, or of a kind the game does not read, is refused with the file, its size
// and the limit, and a picture at the limit decodes as before.
#include "engine/backend/image_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "tests/support/case_names.h"
#include "tests/support/headless_game.h"

namespace {

namespace fs = std::filesystem;

void PutBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xff);
}

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xffffffffu;
    for (char c : bytes) {
        crc ^= static_cast<uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
    }
    return crc ^ 0xffffffffu;
}

// The signature and an IHDR chunk (8-bit RGBA) declaring the size, with its checksum: all a
// decoder reads before it takes memory for the pixels.
std::string PngHeader(uint32_t width, uint32_t height) {
    std::string chunk = "IHDR";
    PutBigEndian(chunk, width);
    PutBigEndian(chunk, height);
    chunk += std::string("\x08\x06\x00\x00\x00", 5);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutBigEndian(png, 13);
    png += chunk;
    PutBigEndian(png, Crc32(chunk));
    return png;
}

// A BMP's file header and a 40-byte info header declaring the size (32 bits a pixel), no pixels.
std::string BmpHeader(int32_t width, int32_t height) {
    std::string bmp = "BM";
    PutLittleEndian(bmp, 54, 4);  // the file's size, as far as this goes
    PutLittleEndian(bmp, 0, 4);
    PutLittleEndian(bmp, 54, 4);  // where the pixels start
    PutLittleEndian(bmp, 40, 4);
    PutLittleEndian(bmp, static_cast<uint32_t>(width), 4);
    PutLittleEndian(bmp, static_cast<uint32_t>(height), 4);
    PutLittleEndian(bmp, 1, 2);
    PutLittleEndian(bmp, 32, 2);
    bmp += std::string(24, '\0');
    return bmp;
}

struct BadPicture : lf::test::NamedCase {
    std::string bytes;
    const char* reason;  // what the message says after the file
};

class ImageFileRefuses : public ::testing::TestWithParam<BadPicture> {};

TEST_P(ImageFileRefuses, BeforeDecodingNamingTheFileAndTheLimit) {
    const BadPicture& c = GetParam();
    lf::test::TempDir dir;
    const std::string file = (dir.Path() / "ui_0.png").string();
    std::ofstream(file, std::ios::binary) << c.bytes;
    std::string error;
    SDL_Surface* surface = lf::ImageFile::Load(file, error);
    EXPECT_EQ(surface, nullptr) << "expected no picture";
    if (surface != nullptr) SDL_FreeSurface(surface);
    const std::string expected = "cannot load the image '" + file + "': " + c.reason;
    EXPECT_EQ(error, expected) << "expected \"" << expected << "\", got \"" << error << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Headers, ImageFileRefuses,
    ::testing::Values(
        BadPicture{{"png of 65535 x 65535"}, PngHeader(65535, 65535),
                   "it is 65535 x 65535 pixels, more than the 4096 x 4096 a texture of the game may be"},
        BadPicture{{"png of 100000 x 100000"}, PngHeader(100000, 100000),
                   "it is 100000 x 100000 pixels, more than the 4096 x 4096 a texture of the game may be"},
        BadPicture{{"png one pixel too wide"}, PngHeader(4097, 1),
                   "it is 4097 x 1 pixels, more than the 4096 x 4096 a texture of the game may be"},
        BadPicture{{"png without pixels"}, PngHeader(0, 5), "its header says 0 x 5 pixels, and a picture has at least one"},
        BadPicture{{"bmp one pixel too tall, stored top-down"}, BmpHeader(1, -4097),
                   "it is 1 x 4097 pixels, more than the 4096 x 4096 a texture of the game may be"},
        BadPicture{{"png signature alone"}, std::string("\x89PNG\r\n\x1a\n", 8), "its PNG header is cut short (8 bytes)"},
        BadPicture{{"gif"}, "GIF89a\x01\x00\x01\x00", "not a PNG or BMP picture"}),
    lf::test::CaseName{});

TEST(ImageFileTest, PicturesAtTheLimitDecode) {
    lf::test::TempDir dir;
    struct Case {
        const char* name;
        int width, height;
        bool png;
    };
    for (const Case c : {Case{"png", lf::ImageFile::kMaxSide, 1, true}, Case{"bmp", 1, lf::ImageFile::kMaxSide, false}}) {
        const std::string file = (dir.Path() / (std::string("edge.") + c.name)).string();
        SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(made, nullptr) << SDL_GetError();
        ASSERT_EQ(c.png ? IMG_SavePNG(made, file.c_str()) : SDL_SaveBMP(made, file.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(made);
        lf::RgbaImage image;
        std::string error;
        ASSERT_TRUE(lf::ImageFile::LoadRgba(file, image, error)) << c.name << ": " << error;
        EXPECT_EQ(image.Width(), c.width) << c.name << ": expected width " << c.width << ", got " << image.Width();
        EXPECT_EQ(image.Height(), c.height) << c.name << ": expected height " << c.height << ", got " << image.Height();
    }
}

}  // namespace
