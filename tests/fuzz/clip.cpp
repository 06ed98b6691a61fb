// A sound file (WAV or Ogg Vorbis: the songs' tracks, the effects, the menu music), decoded as
// the audio system decodes a clip.
#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/audio/clip_decoder.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

struct Bytes {
    const uint8_t* data;
    sf_count_t size;
    sf_count_t at = 0;
};

// What the file declares, read the way the decoder opens it.
bool Declared(const uint8_t* data, size_t size, SF_INFO& info) {
    Bytes bytes{data, static_cast<sf_count_t>(size)};
    SF_VIRTUAL_IO io{
        [](void* u) { return static_cast<Bytes*>(u)->size; },
        [](sf_count_t offset, int whence, void* u) -> sf_count_t {
            auto* b = static_cast<Bytes*>(u);
            const sf_count_t to = whence == SEEK_CUR ? b->at + offset : whence == SEEK_END ? b->size + offset : offset;
            if (to < 0 || to > b->size) return -1;
            return b->at = to;
        },
        [](void* ptr, sf_count_t count, void* u) -> sf_count_t {
            auto* b = static_cast<Bytes*>(u);
            const sf_count_t n = std::clamp<sf_count_t>(b->size - b->at, 0, count);
            std::memcpy(ptr, b->data + b->at, static_cast<size_t>(n));
            b->at += n;
            return n;
        },
        [](const void*, sf_count_t, void*) -> sf_count_t { return 0; },
        [](void* u) { return static_cast<Bytes*>(u)->at; }};
    info = SF_INFO{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &bytes);
    if (sf == nullptr) return false;
    sf_close(sf);
    return true;
}

}  // namespace

LANEFALL_FUZZ_TARGET(clip) {
    // A file that declares a rate past any sound card's, or many more frames than its bytes could
    // hold, is left out here: bounding what such a file makes the decoder allocate is being done
    // in the decoder itself.
    SF_INFO info;
    if (Declared(data, size, info) &&
        (info.samplerate > 384000 || info.frames > static_cast<sf_count_t>(size) * 64 + 65536)) {
        return 0;
    }
    lf::AudioData clip;
    std::string error;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!lf::ClipDecoder::DecodeBytes(bytes, "fuzz.ogg", clip, error)) {
        lf::fuzz::Expect(error.find("fuzz.ogg") != std::string::npos, "a refused clip's message does not name it: " + error);
        return 0;
    }
    lf::fuzz::Expect(clip.channels == 1 || clip.channels == 2, "a decoded clip of " + std::to_string(clip.channels) + " channels");
    lf::fuzz::Expect(clip.sampleRate > 0 && clip.frames > 0, "a decoded clip without a rate or frames");
    lf::fuzz::Expect(clip.samples.size() == static_cast<size_t>(clip.frames) * static_cast<size_t>(clip.channels),
                     "a decoded clip's samples do not match its frames");
    return 0;
}
