/*
 * Turns the bytes of a sound file into interleaved 16-bit samples, with libsndfile reading from
 * memory through a small set of callbacks. DecodeFile fetches the bytes and passes them to
 * DecodeBytes, which opens them, checks what the header declares, then converts block by block.
 * Each failure after opening closes the handle before returning, and out is assigned only at the
 * very end, so a refused file leaves the caller's data as it was.
 */
#include "engine/audio/clip_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/io/file_reader.h"
#include "engine/io/read_limits.h"

namespace lf {

namespace {

constexpr sf_count_t kBlockFrames = 4096;  // frames decoded at a time

// libsndfile reads from the bytes in memory through these callbacks.
struct MemoryFile {
    // Borrowed, not owned: the string must stay alive and unchanged until the handle is closed.
    const std::string* bytes;
    sf_count_t at = 0;
};

sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes->size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t size = Length(user);
    // SEEK_SET needs no line of its own, as the offset is already the target. In 100 bytes,
    // SEEK_END with -10 gives 90, and SEEK_CUR with 20 from there is refused, leaving the position
    // at 90.
    sf_count_t to = offset;
    if (whence == SEEK_CUR) to = f->at + offset;
    if (whence == SEEK_END) to = size + offset;
    if (to < 0 || to > size) return -1;
    f->at = to;
    return f->at;
}

sf_count_t ReadBytes(void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    // Near the end the count is cut to what is left: at 90 of 100 bytes, a request for 4096
    // returns 10, and the next returns 0.
    const sf_count_t n = std::clamp<sf_count_t>(Length(user) - f->at, 0, count);
    std::memcpy(ptr, f->bytes->data() + f->at, static_cast<size_t>(n));
    f->at += n;
    return n;
}

// libsndfile's table has a slot for writing; the file is opened with SFM_READ, so this just
// reports nothing written.
sf_count_t WriteBytes(const void*, sf_count_t, void*) { return 0; }

sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->at; }

std::string Refusal(const std::string& name, const std::string& reason) {
    return "cannot read \"" + name + "\": " + reason;
}

}  // namespace

bool ClipDecoder::DecodeFile(const std::filesystem::path& file, AudioData& out, std::string& error) {
    std::string bytes;
    const FileReader::Status status = FileReader::Read(file, read_limits::kAudioBytes, bytes, error);
    if (status == FileReader::Status::Missing) {
        error = Refusal(file.string(), "there is no such file");
        return false;
    }
    // For other failures, error is passed on as the reader left it.
    if (status != FileReader::Status::Read) return false;
    return DecodeBytes(bytes, file.string(), out, error);
}

bool ClipDecoder::DecodeBytes(const std::string& bytes, const std::string& name, AudioData& out, std::string& error) {
    SF_VIRTUAL_IO io{Length, Seek, ReadBytes, WriteBytes, Tell};
    MemoryFile memory{&bytes};
    // libsndfile wants the format field zero when opening for reading, hence the empty braces.
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!sf) {
        // There is no handle after a failed open; a null one asks libsndfile for the reason of
        // that failure.
        error = Refusal(name, std::string("not a sound file the game reads (WAV or Ogg): ") + sf_strerror(nullptr));
        return false;
    }
    // The mask keeps only the container type, so the sample encoding inside it plays no part in
    // the check.
    const int major = info.format & SF_FORMAT_TYPEMASK;
    std::string problem;
    if (major != SF_FORMAT_WAV && major != SF_FORMAT_OGG) {
        problem = "not a WAV or Ogg file";
    } else if (info.channels != 1 && info.channels != 2) {
        problem = std::to_string(info.channels) + " channels (mono or stereo only)";
    } else if (info.samplerate <= 0) {
        // Must come before the length test, which divides by the rate. At 48000 Hz, 28800000
        // frames are exactly 600 seconds and pass; one frame more is refused.
        problem = "no sample rate";
    } else if (static_cast<double>(info.frames) / info.samplerate > kMaxSeconds) {
        problem = "longer than " + std::to_string(static_cast<int>(kMaxSeconds / 60)) + " minutes";
    }
    if (!problem.empty()) {
        sf_close(sf);
        error = Refusal(name, problem);
        return false;
    }
    AudioData data;
    data.sampleRate = info.samplerate;
    data.channels = info.channels;
    data.samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    // Read as floats (full scale 1.0, whatever the file holds) and scaled to 16 bits here, so
    // that every clip keeps its own level: libsndfile's own scaling of float data to integers
    // would rescale each float WAV and Ogg clip to its own peak. A sample past full scale (an
    // Ogg clip's decoding may overshoot a little) is held at it, never wrapped round.
    std::vector<float> block(static_cast<size_t>(kBlockFrames) * static_cast<size_t>(info.channels));
    sf_count_t read = 0;
    while (read < info.frames) {
        const sf_count_t got = sf_readf_float(sf, block.data(), std::min<sf_count_t>(kBlockFrames, info.frames - read));
        // The file may hold fewer frames than its header declares; this ends the loop, and read
        // keeps the true count.
        if (got <= 0) break;
        int16_t* to = data.samples.data() + read * info.channels;
        // got counts frames, so stereo converts two values for each. 0.5 becomes 16384, -1.0
        // becomes -32768, and 1.0 would be 32768, so it is held at 32767.
        for (sf_count_t i = 0; i < got * info.channels; ++i)
            to[i] = static_cast<int16_t>(std::lrint(std::clamp(block[static_cast<size_t>(i)] * 32768.0f, -32768.0f, 32767.0f)));
        read += got;
    }
    // The error must be taken before sf_close, which ends the handle it belongs to.
    const std::string readError = sf_error(sf) != SF_ERR_NO_ERROR ? sf_strerror(sf) : "";
    sf_close(sf);
    // A decoding error refuses the whole clip, even if some frames were read. A file that merely
    // ends early is kept, cut to the frames it gave.
    if (!readError.empty() || read <= 0) {
        error = Refusal(name, readError.empty() ? "it holds no sound" : "its sound data are damaged: " + readError);
        return false;
    }
    data.frames = read;
    data.samples.resize(static_cast<size_t>(read) * static_cast<size_t>(info.channels));
    out = std::move(data);
    return true;
}

}  // namespace lf
