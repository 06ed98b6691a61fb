// Checks the PNG writer by reading its files back with a decoder of the test's own: the
// chunk layout, the header fields, every CRC, the stored deflate blocks and the pixels.
#include "engine/render/png_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lf {
namespace {

namespace fs = std::filesystem;

// Bit by bit, so a wrong table in the writer cannot hide behind the same table here.
uint32_t SlowCrc32(const uint8_t* data, size_t size) {
    // Starting from all ones rather than zero makes leading zero bytes change the result; the
    // closing complement is part of the same CRC-32 definition.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is folded in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// Both sums are reduced after each byte, so neither can overflow. No data gives 1; the single byte
// 255 gives a = 256 and b = 256, so 0x01000100.
uint32_t SlowAdler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// Does no bounds check: the caller must know that at + 3 is inside the vector. Bytes are widened
// before the shift because a plain uint8_t becomes a signed int, which a shift by 24 could
// overflow.
uint32_t BigEndian(const std::vector<uint8_t>& bytes, size_t at) {
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
           bytes[at + 3];
}

// Binary mode matters where text mode translates line ends. A file that cannot be opened comes
// back empty, which Decode then reports as a missing signature.
std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Length and CRC are not kept, since Decode checks them as it walks the file.
struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

// After an early return from Decode this holds only what was read so far, so pixels may be empty
// although width and height are set.
struct DecodedPng {
    std::vector<Chunk> chunks;
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;
    int storedBlocks = 0;
};

// Decodes what the writer makes (stored blocks, filter 0); any other form fails the test.
DecodedPng Decode(const std::vector<uint8_t>& file) {
    DecodedPng png;
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_GE(file.size(), 8u);
    EXPECT_TRUE(file.size() >= 8 && std::equal(signature, signature + 8, file.begin()))
        << "expected the PNG signature at the start of the file";

    size_t at = 8;
    // A chunk takes at least 12 bytes: length, type and CRC of 4 each. Fewer bytes than that at
    // the end are left unread and caught by the check after the loop.
    while (at + 12 <= file.size()) {
        uint32_t length = BigEndian(file, at);
        if (at + 12 + length > file.size()) {
            ADD_FAILURE() << "expected chunk at " << at << " to fit in the file, its length is " << length;
            return png;
        }
        Chunk chunk{std::string(file.begin() + at + 4, file.begin() + at + 8),
                    std::vector<uint8_t>(file.begin() + at + 8, file.begin() + at + 8 + length)};
        uint32_t stored = BigEndian(file, at + 8 + length);
        // The CRC covers the type and the data but not the length field, hence the start at + 4
        // and the 4 extra bytes.
        uint32_t computed = SlowCrc32(file.data() + at + 4, 4 + length);
        EXPECT_EQ(stored, computed) << "expected CRC " << computed << " on chunk " << chunk.type << ", got " << stored;
        png.chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    EXPECT_EQ(at, file.size()) << "expected nothing after the last chunk";

    std::vector<uint8_t> zlib;
    for (const Chunk& c : png.chunks) {
        if (c.type == "IHDR" && c.data.size() == 13) {
            png.width = BigEndian(c.data, 0);
            png.height = BigEndian(c.data, 4);
        }
        // A zlib stream may be cut between IDAT chunks at any byte, so the pieces are joined in
        // file order before any of it is decoded.
        if (c.type == "IDAT") zlib.insert(zlib.end(), c.data.begin(), c.data.end());
    }
    // Two header bytes and four of Adler-32 are the least possible; the header reads below rely on
    // this.
    if (zlib.size() < 6) {
        ADD_FAILURE() << "expected a zlib stream in IDAT, got " << zlib.size() << " bytes";
        return png;
    }
    EXPECT_EQ(zlib[0] & 0x0F, 8) << "expected deflate in the zlib header";
    // For example 0x78 0x01 is 120 * 256 + 1 = 30721 = 31 * 991.
    EXPECT_EQ((zlib[0] * 256 + zlib[1]) % 31, 0) << "expected a zlib header check that divides by 31";
    EXPECT_EQ(zlib[1] & 0x20, 0) << "expected no preset dictionary";

    std::vector<uint8_t> raw;
    size_t z = 2;
    for (bool last = false; !last;) {
        if (z + 5 > zlib.size()) {
            ADD_FAILURE() << "expected a block header at " << z << ", the stream ended";
            return png;
        }
        // The flag is taken before the payload is copied, so the final block's bytes still reach
        // raw before the loop ends.
        last = (zlib[z] & 1) != 0;
        EXPECT_EQ((zlib[z] >> 1) & 3, 0) << "expected a stored block at " << z;
        // LEN and NLEN are little-endian, unlike the big-endian chunk fields and Adler-32.
        uint16_t len = static_cast<uint16_t>(zlib[z + 1] | (zlib[z + 2] << 8));
        uint16_t nlen = static_cast<uint16_t>(zlib[z + 3] | (zlib[z + 4] << 8));
        EXPECT_EQ(static_cast<uint16_t>(~len), nlen) << "expected NLEN to be the complement of LEN " << len;
        z += 5;
        if (z + len > zlib.size()) {
            ADD_FAILURE() << "expected " << len << " stored bytes at " << z << ", the stream ended";
            return png;
        }
        raw.insert(raw.end(), zlib.begin() + z, zlib.begin() + z + len);
        z += len;
        ++png.storedBlocks;
    }
    // Exactly the four checksum bytes must remain, which also makes the BigEndian read below stay
    // in range.
    if (z + 4 != zlib.size()) {
        ADD_FAILURE() << "expected the Adler-32 to end the stream at " << z + 4 << ", got " << zlib.size();
        return png;
    }
    EXPECT_EQ(BigEndian(zlib, z), SlowAdler32(raw)) << "expected the Adler-32 of the image data";

    // Four bytes a pixel, plus one filter byte a row: 3x2 gives rowBytes 12 and 2 * 13 = 26 raw
    // bytes.
    const size_t rowBytes = size_t{png.width} * 4;
    EXPECT_EQ(raw.size(), (rowBytes + 1) * png.height) << "expected one filter byte and one row per line";
    // The second condition stops at the last whole row when raw is too short, after the size check
    // above has already failed.
    for (size_t y = 0; y < png.height && (y + 1) * (rowBytes + 1) <= raw.size(); ++y) {
        const uint8_t* row = raw.data() + y * (rowBytes + 1);
        EXPECT_EQ(row[0], 0) << "expected filter 0 on row " << y;
        png.pixels.insert(png.pixels.end(), row + 1, row + 1 + rowBytes);
    }
    return png;
}

std::vector<uint8_t> Pattern(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    // i * 7 alone would repeat every 256 bytes; the slow i / 13 term shifts each repeat, so moved
    // or swapped blocks show up.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 + i / 13);
    return rgba;
}

class PngWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("lanefall_png_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown can leave a folder of the same name, and leftovers
        // would upset the tests that look at the folder's contents.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(PngWriterTest, ReadsBackTheSamePixels) {
    struct Case {
        int width, height;
        // The raw size is height * (4 * width + 1). 201x100 gives 80500 bytes, so blocks of 65535
        // and 14965; 4x11565 gives 196605, exactly 3 * 65535, where a needless empty last block
        // would count as a fourth.
        int blocks;  // stored blocks of at most 65535 bytes
        // Over the 24002 raw bytes of 3000x2, an Adler second sum never reduced would pass 70
        // thousand million, far beyond 32 bits.
        bool white = false;
    };
    // A single pixel, an odd width, an image whose data spans several blocks (a row
    // straddles each boundary) with the last one exactly full, and wide white rows, whose
    // checksum sums grow fastest.
    const Case cases[] = {{1, 1, 1}, {3, 2, 1}, {201, 100, 2}, {4, 65535 * 3 / 17, 3}, {3000, 2, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const fs::path path = dir_ / "image.png";
        const std::vector<uint8_t> rgba =
            c.white ? std::vector<uint8_t>(size_t{4} * c.width * c.height, 255) : Pattern(c.width, c.height);
        std::string error;
        ASSERT_TRUE(WritePng(path.string(), c.width, c.height, rgba.data(), error))
            << "expected the write to succeed, got: " << error;

        const DecodedPng png = Decode(ReadFile(path));
        // Stops the test before front() and back() are called on a possibly empty list; IHDR, IDAT
        // and IEND make three.
        ASSERT_GE(png.chunks.size(), 3u);
        EXPECT_EQ(png.chunks.front().type, "IHDR") << "expected IHDR first";
        EXPECT_EQ(png.chunks.back().type, "IEND") << "expected IEND last";
        EXPECT_TRUE(png.chunks.back().data.empty()) << "expected an empty IEND";
        const std::vector<uint8_t>& ihdr = png.chunks.front().data;
        ASSERT_EQ(ihdr.size(), 13u);
        EXPECT_EQ(png.width, static_cast<uint32_t>(c.width));
        EXPECT_EQ(png.height, static_cast<uint32_t>(c.height));
        EXPECT_EQ(ihdr[8], 8) << "expected 8 bits per sample";
        EXPECT_EQ(ihdr[9], 6) << "expected colour type 6 (RGBA)";
        EXPECT_EQ(ihdr[10], 0) << "expected compression 0";
        EXPECT_EQ(ihdr[11], 0) << "expected filter method 0";
        EXPECT_EQ(ihdr[12], 0) << "expected no interlace";
        EXPECT_EQ(png.storedBlocks, c.blocks) << "expected " << c.blocks << " stored blocks, got " << png.storedBlocks;
        EXPECT_TRUE(png.pixels == rgba) << "expected the pixels written to come back";
        EXPECT_FALSE(fs::exists(path.string() + ".tmp")) << "expected no temporary file left behind";
    }
}

TEST_F(PngWriterTest, KnownEndChunkBytes) {
    // The IEND chunk is the same in every PNG: a fixed answer for the CRC.
    const fs::path path = dir_ / "one.png";
    const uint8_t pixel[4] = {10, 20, 30, 255};
    std::string error;
    ASSERT_TRUE(WritePng(path.string(), 1, 1, pixel, error)) << error;
    const std::vector<uint8_t> file = ReadFile(path);
    // Zero length, the type, then the CRC of the four type letters alone. Being a constant, it
    // does not depend on SlowCrc32.
    const std::vector<uint8_t> iend = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    ASSERT_GE(file.size(), iend.size());
    EXPECT_TRUE(std::equal(iend.begin(), iend.end(), file.end() - 12)) << "expected the file to end with IEND AE426082";
}

TEST_F(PngWriterTest, ReplacesAnExistingFileWhole) {
    const fs::path path = dir_ / "shot.png";
    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // closed before WritePng runs.
    std::ofstream(path) << "an older file that is much longer than the small image written over it, "
                           "so that leftovers of it would show";
    const uint8_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::string error;
    ASSERT_TRUE(WritePng(path.string(), 2, 1, pixels, error)) << error;
    // Text left after IEND would be read by Decode as another chunk, its letters giving a length
    // far past the end of the file.
    const DecodedPng png = Decode(ReadFile(path));
    EXPECT_EQ(png.pixels, std::vector<uint8_t>(pixels, pixels + 8)) << "expected the new image only";
}

TEST_F(PngWriterTest, FailureSaysWhyAndLeavesTheOldFile) {
    const fs::path existing = dir_ / "keep.png";
    std::ofstream(existing) << "keep me";
    const uint8_t pixel[4] = {0, 0, 0, 255};
    struct Case {
        std::string name;
        fs::path path;
        int width, height;
        const uint8_t* rgba;
        std::string expectedFragment;
    };
    const Case cases[] = {
        {"zero width", existing, 0, 1, pixel, "0x1 pixels"},
        {"negative height", existing, 1, -2, pixel, "1x-2 pixels"},
        {"no pixels", existing, 1, 1, nullptr, "no pixels"},
        {"missing folder", dir_ / "missing" / "shot.png", 1, 1, pixel, "missing"},
        {"a folder in the way", dir_, 1, 1, pixel, "cannot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(WritePng(c.path.string(), c.width, c.height, c.rgba, error)) << "expected the write to fail";
        EXPECT_NE(error.find(c.path.string()), std::string::npos) << "expected the path in the error, got: " << error;
        EXPECT_NE(error.find(c.expectedFragment), std::string::npos)
            << "expected '" << c.expectedFragment << "' in the error, got: " << error;
    }
    // Checked once after the loop, since several of the cases aim at this same file and none may
    // change it.
    std::ifstream in(existing);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "keep me") << "expected the existing file untouched";
    // Listing the folder finds a leftover under any name, not just the .tmp one.
    for (const auto& entry : fs::directory_iterator(dir_)) {
        EXPECT_EQ(entry.path().filename(), "keep.png") << "expected no leftovers, found " << entry.path();
    }
}

}  // namespace
}  // namespace lf
