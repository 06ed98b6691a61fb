#include "engine/backend/picture_header.h"

#include <cstdlib>

namespace lf {
namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

uint32_t BigEndian32(std::string_view b, size_t at) {
    return (uint32_t{static_cast<uint8_t>(b[at])} << 24) | (uint32_t{static_cast<uint8_t>(b[at + 1])} << 16) |
           (uint32_t{static_cast<uint8_t>(b[at + 2])} << 8) | uint32_t{static_cast<uint8_t>(b[at + 3])};
}

uint32_t LittleEndian32(std::string_view b, size_t at) {
    return uint32_t{static_cast<uint8_t>(b[at])} | (uint32_t{static_cast<uint8_t>(b[at + 1])} << 8) |
           (uint32_t{static_cast<uint8_t>(b[at + 2])} << 16) | (uint32_t{static_cast<uint8_t>(b[at + 3])} << 24);
}

uint16_t LittleEndian16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(uint16_t{static_cast<uint8_t>(b[at])} | (uint16_t{static_cast<uint8_t>(b[at + 1])} << 8));
}

// A PNG starts with its signature and then its IHDR chunk: length 13, "IHDR", width, height.
bool ReadPng(std::string_view b, PictureHeader& out, std::string& error) {
    if (b.size() < 24) {
        error = "its PNG header is cut short (" + std::to_string(b.size()) + " bytes)";
        return false;
    }
    if (b.substr(12, 4) != "IHDR") {
        error = "not a PNG picture the game reads: its first chunk is not IHDR";
        return false;
    }
    out.kind = PictureHeader::Kind::Png;
    out.width = BigEndian32(b, 16);
    out.height = BigEndian32(b, 20);
    return true;
}

// A BMP starts with "BM", 12 bytes more of its file header, then its info header: the old
// 12-byte one with 16-bit sizes, or a later one (40 bytes and up) with 32-bit signed sizes,
// the height negative for rows stored top-down.
bool ReadBmp(std::string_view b, PictureHeader& out, std::string& error) {
    if (b.size() < 18) {
        error = "its BMP header is cut short (" + std::to_string(b.size()) + " bytes)";
        return false;
    }
    const uint32_t infoSize = LittleEndian32(b, 14);
    out.kind = PictureHeader::Kind::Bmp;
    if (infoSize == 12) {
        if (b.size() < 22) {
            error = "its BMP header is cut short (" + std::to_string(b.size()) + " bytes)";
            return false;
        }
        out.width = LittleEndian16(b, 18);
        out.height = LittleEndian16(b, 20);
        return true;
    }
    if (b.size() < 26) {
        error = "its BMP header is cut short (" + std::to_string(b.size()) + " bytes)";
        return false;
    }
    out.width = static_cast<int32_t>(LittleEndian32(b, 18));
    out.height = std::llabs(static_cast<int32_t>(LittleEndian32(b, 22)));
    return true;
}

}  // namespace

bool PictureHeader::Read(std::string_view bytes, PictureHeader& out, std::string& error) {
    if (bytes.substr(0, kPngSignature.size()) == kPngSignature) return ReadPng(bytes, out, error);
    if (bytes.substr(0, 2) == "BM") return ReadBmp(bytes, out, error);
    error = "not a PNG or BMP picture";
    return false;
}

}  // namespace lf
