#include "engine/audio/ogg_pages.h"

#include <cstdint>

namespace lf {
namespace {

constexpr std::string_view kCapture{"OggS"};
constexpr size_t kHeaderBytes = 27;  // before the segment table, whose length is the last of them

std::string CutShort(size_t page, size_t pageBytes, size_t present) {
    return "it is cut short: its page at byte " + std::to_string(page) + " takes " + std::to_string(pageBytes) +
           " bytes, and the file ends " + std::to_string(present) + " bytes into it";
}

}  // namespace

std::string OggPages::CutPage(std::string_view bytes) {
    size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.compare(at, kCapture.size(), kCapture) != 0) {
            // Something that is no page: the decoder looks for the next one, and so does this walk.
            at = bytes.find(kCapture, at + 1);
            if (at == std::string_view::npos) return "";
            continue;
        }
        const size_t present = bytes.size() - at;
        if (present < kHeaderBytes) return CutShort(at, kHeaderBytes, present);
        const size_t segments = static_cast<uint8_t>(bytes[at + kHeaderBytes - 1]);
        if (present < kHeaderBytes + segments) return CutShort(at, kHeaderBytes + segments, present);
        size_t pageBytes = kHeaderBytes + segments;
        for (size_t s = 0; s < segments; ++s) pageBytes += static_cast<uint8_t>(bytes[at + kHeaderBytes + s]);
        if (present < pageBytes) return CutShort(at, pageBytes, present);
        at += pageBytes;
    }
    return "";
}

}  // namespace lf
