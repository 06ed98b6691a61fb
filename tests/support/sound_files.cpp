/*
 * Writes sine tones through libsndfile and patches the bytes of an Ogg one. RewriteOggHeader loads
 * the whole file, changes a field in the first page and one in the last, and recomputes each
 * page's checksum after its change, before the file is written back.
 */
#include "tests/support/sound_files.h"

#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace lf::test {
namespace {

// The Ogg page checksum: CRC-32 with the polynomial 0x04c11db7, not reflected, starting at 0.
uint32_t OggCrc(const char* data, size_t size) {
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        // Bits go through highest first, so each byte enters at the top of the register. The cast
        // to uint8_t keeps a negative char from spreading its sign bits.
        crc ^= uint32_t{static_cast<uint8_t>(data[i])} << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

// Overwrites `size` bytes from `at`, lowest byte first: 22050 (0x5622) in four bytes becomes 22 56
// 00 00. The range must already lie inside the string, as nothing here grows it.
void PutLittleEndian(std::string& bytes, size_t at, uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
}

// A page: "OggS", version, flags, granule (8 bytes at 6), serial, sequence, checksum (at 22),
// the segment count (at 26), the segment table, then the data.
size_t PageSize(const std::string& bytes, size_t at) {
    const size_t segments = static_cast<uint8_t>(bytes.at(at + 26));
    size_t size = 27 + segments;
    // Each table entry is the length of one segment, so a page with a single segment of 30 bytes
    // takes 27 + 1 + 30 = 58. On a page cut short inside its header or table, at() throws.
    for (size_t s = 0; s < segments; ++s) size += static_cast<uint8_t>(bytes.at(at + 27 + s));
    return size;
}

void Rechecksum(std::string& bytes, size_t at) {
    const size_t size = PageSize(bytes, at);
    // The checksum is defined over the page with its own field zeroed, so the old value must go
    // before the sum is taken.
    PutLittleEndian(bytes, at + 22, 0, 4);
    PutLittleEndian(bytes, at + 22, OggCrc(bytes.data() + at, size), 4);
}

}  // namespace

void WriteTone(const std::filesystem::path& file, double seconds, SoundFormat format, int channels, int sampleRate) {
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format == SoundFormat::Wav        ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16)
                  : format == SoundFormat::FloatWav ? (SF_FORMAT_WAV | SF_FORMAT_FLOAT)
                                                    : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
    // There is no handle after a failed open; with null, libsndfile reports the error of that
    // open.
    if (!sf) throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
    const auto frames = static_cast<sf_count_t>(std::lround(seconds * sampleRate));
    // Interleaved: a frame's samples lie side by side, and each channel gets the same value.
    std::vector<short> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    for (sf_count_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i * channels + c)] =
                static_cast<short>(8000 * std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / sampleRate));
    if (format == SoundFormat::FloatWav) {
        // Float samples as editors save them: full scale is 1.0.
        std::vector<float> scaled(samples.begin(), samples.end());
        // Brings the 16-bit range to 1.0: the tone's peak of 8000 becomes about 0.244.
        for (float& v : scaled) v /= 32768.0f;
        sf_writef_float(sf, scaled.data(), frames);
    } else {
        sf_writef_short(sf, samples.data(), frames);
    }
    sf_close(sf);
}

void RewriteOggHeader(const std::filesystem::path& file, int32_t sampleRate, int64_t lastGranule) {
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        bytes = text.str();
    }
    if (bytes.compare(0, 4, "OggS") != 0) throw std::runtime_error(file.string() + " is not an Ogg file");
    // The first page holds the identification header alone: 0x01 "vorbis", the version (4
    // bytes), the channels (1), then the sample rate.
    const size_t header = 27 + static_cast<uint8_t>(bytes.at(26));
    // Offset 12 is the type byte (1), "vorbis" (6), the version (4) and the channel count (1).
    PutLittleEndian(bytes, header + 12, static_cast<uint32_t>(sampleRate), 4);
    Rechecksum(bytes, 0);
    size_t last = 0;
    // Hops from page to page by their sizes, which the patch above does not change. `last` stays 0
    // when the first page is the only one.
    for (size_t at = 0; at < bytes.size(); at += PageSize(bytes, at)) last = at;
    if (last == 0) throw std::runtime_error(file.string() + " has a single page");
    PutLittleEndian(bytes, last + 6, static_cast<uint64_t>(lastGranule), 8);
    Rechecksum(bytes, last);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace lf::test
