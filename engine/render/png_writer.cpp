#include "engine/render/png_writer.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace lf {
namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

// The running CRC-32 of PNG chunks; start with 0xFFFFFFFF, finish by inverting.
uint32_t UpdateCrc(uint32_t crc, const uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i) crc = kCrcTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

// Adler-32, fed piece by piece.
class Adler32 {
public:
    void Update(const uint8_t* data, size_t size) {
        constexpr uint32_t kMod = 65521;
        constexpr size_t kRun = 5552;  // the longest run whose sums cannot overflow 32 bits
        while (size > 0) {
            size_t run = size < kRun ? size : kRun;
            size -= run;
            while (run-- > 0) {
                a_ += *data++;
                b_ += a_;
            }
            a_ %= kMod;
            b_ %= kMod;
        }
    }
    uint32_t Value() const { return (b_ << 16) | a_; }

private:
    uint32_t a_ = 1, b_ = 0;
};

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value >> 24));
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// Appends one chunk whose data `fill` appends: length, type, data, CRC of type and data.
template <typename Fill>
void PutChunk(std::vector<uint8_t>& out, const char type[4], Fill fill) {
    size_t lengthAt = out.size();
    PutBigEndian(out, 0);
    size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    fill(out);
    uint32_t length = static_cast<uint32_t>(out.size() - typeAt - 4);
    for (int i = 0; i < 4; ++i) out[lengthAt + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
    uint32_t crc = UpdateCrc(0xFFFFFFFFu, out.data() + typeAt, out.size() - typeAt);
    PutBigEndian(out, crc ^ 0xFFFFFFFFu);
}

// Appends the image as a zlib stream: each row is filter byte 0 (none) and the row's bytes,
// that whole sequence split into stored deflate blocks of at most 65535 bytes.
class StoredZlibWriter {
public:
    StoredZlibWriter(std::vector<uint8_t>& out, uint64_t total) : out_(out), left_(total) {
        out_.push_back(0x78);  // deflate, 32 KiB window
        out_.push_back(0x01);  // no dictionary, fastest level; 0x7801 is a multiple of 31
    }
    void Put(const uint8_t* data, size_t size) {
        adler_.Update(data, size);
        while (size > 0) {
            if (inBlock_ == 0) StartBlock();
            size_t n = size < inBlock_ ? size : inBlock_;
            out_.insert(out_.end(), data, data + n);
            data += n;
            size -= n;
            inBlock_ -= n;
        }
    }
    void Finish() { PutBigEndian(out_, adler_.Value()); }

private:
    static constexpr uint64_t kMaxBlock = 65535;
    void StartBlock() {
        uint16_t len = static_cast<uint16_t>(left_ < kMaxBlock ? left_ : kMaxBlock);
        left_ -= len;
        inBlock_ = len;
        out_.push_back(left_ == 0 ? 1 : 0);  // BFINAL, BTYPE 00 (stored), padding to the byte
        uint16_t inverse = static_cast<uint16_t>(~len);
        out_.push_back(static_cast<uint8_t>(len));
        out_.push_back(static_cast<uint8_t>(len >> 8));
        out_.push_back(static_cast<uint8_t>(inverse));
        out_.push_back(static_cast<uint8_t>(inverse >> 8));
    }
    std::vector<uint8_t>& out_;
    uint64_t left_;
    size_t inBlock_ = 0;
    Adler32 adler_;
};

}  // namespace

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "cannot write '" + path + "': the image is " + std::to_string(width) + "x" +
                std::to_string(height) + " pixels, both sides must be at least 1";
        return false;
    }
    if (rgba == nullptr) {
        error = "cannot write '" + path + "': no pixels were given";
        return false;
    }
    // One IDAT chunk holds the whole stream; its length must fit in 31 bits.
    const uint64_t rawSize = (static_cast<uint64_t>(width) * 4 + 1) * static_cast<uint64_t>(height);
    if (rawSize + rawSize / 65535 * 5 + 64 > 0x7FFFFFFFu) {
        error = "cannot write '" + path + "': a " + std::to_string(width) + "x" + std::to_string(height) +
                " image is too large for this writer";
        return false;
    }

    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file.reserve(rawSize + rawSize / 65535 * 5 + 128);
    PutChunk(file, "IHDR", [&](std::vector<uint8_t>& out) {
        PutBigEndian(out, static_cast<uint32_t>(width));
        PutBigEndian(out, static_cast<uint32_t>(height));
        out.push_back(8);  // bits per sample
        out.push_back(6);  // colour type: RGBA
        out.push_back(0);  // compression: deflate
        out.push_back(0);  // filter method: adaptive (every row uses filter 0)
        out.push_back(0);  // no interlace
    });
    PutChunk(file, "IDAT", [&](std::vector<uint8_t>& out) {
        StoredZlibWriter z(out, rawSize);
        const size_t rowBytes = static_cast<size_t>(width) * 4;
        const uint8_t noFilter = 0;
        for (int y = 0; y < height; ++y) {
            z.Put(&noFilter, 1);
            z.Put(rgba + rowBytes * static_cast<size_t>(y), rowBytes);
        }
        z.Finish();
    });
    PutChunk(file, "IEND", [](std::vector<uint8_t>&) {});

    const std::string temp = path + ".tmp";
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (out == nullptr) {
        error = "cannot write '" + path + "': cannot create '" + temp + "' (" + std::strerror(errno) + ")";
        return false;
    }
    bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    int writeErrno = errno;
    if (std::fclose(out) != 0 && written) {
        written = false;
        writeErrno = errno;
    }
    if (!written) {
        std::remove(temp.c_str());
        error = "cannot write '" + path + "': writing '" + temp + "' failed (" + std::strerror(writeErrno) + ")";
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        int renameErrno = errno;
        std::remove(temp.c_str());
        error = "cannot write '" + path + "': cannot move '" + temp + "' into place (" +
                std::strerror(renameErrno) + ")";
        return false;
    }
    return true;
}

}  // namespace lf
