#include "engine/audio/clip_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/audio/ogg_pages.h"
#include "engine/io/file_reader.h"
#include "engine/io/read_limits.h"

namespace lf {

namespace {

constexpr sf_count_t kBlockFrames = 4096;  // frames decoded at a time

// libsndfile reads from the bytes in memory through these callbacks.
struct MemoryFile {
    const std::string* bytes;
    sf_count_t at = 0;
};

sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes->size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t size = Length(user);
    sf_count_t to = offset;
    if (whence == SEEK_CUR) to = f->at + offset;
    if (whence == SEEK_END) to = size + offset;
    if (to < 0 || to > size) return -1;
    f->at = to;
    return f->at;
}

sf_count_t ReadBytes(void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t n = std::clamp<sf_count_t>(Length(user) - f->at, 0, count);
    std::memcpy(ptr, f->bytes->data() + f->at, static_cast<size_t>(n));
    f->at += n;
    return n;
}

sf_count_t WriteBytes(const void*, sf_count_t, void*) { return 0; }

sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->at; }

std::string Refusal(const std::string& name, const std::string& reason) {
    return "cannot read \"" + name + "\": " + reason;
}

// "longer than 10 minutes: <why it is known>".
std::string LongerThanTheCap(const std::string& because) {
    return "longer than " + std::to_string(static_cast<int>(ClipDecoder::kMaxSeconds / 60)) + " minutes: " + because;
}

std::string Seconds(sf_count_t frames, int rate) { return std::to_string(frames / rate) + " s"; }

// How many frames one byte of a file may stand for before the file's declared length is no
// longer believed for the first allocation: an Ogg song at the game's quality holds about 3.5
// a byte, a WAV file at most 1; sound decoded past it is still taken, as it is read.
constexpr uint64_t kMostFramesPerByteTrusted = 64;

}  // namespace

bool ClipDecoder::DecodeFile(const std::filesystem::path& file, AudioData& out, std::string& error) {
    std::string bytes;
    const FileReader::Status status = FileReader::Read(file, read_limits::kAudioBytes, bytes, error);
    if (status == FileReader::Status::Missing) {
        error = Refusal(file.string(), "there is no such file");
        return false;
    }
    if (status != FileReader::Status::Read) return false;
    return DecodeBytes(bytes, file.string(), out, error);
}

bool ClipDecoder::DecodeBytes(const std::string& bytes, const std::string& name, AudioData& out, std::string& error) {
    SF_VIRTUAL_IO io{Length, Seek, ReadBytes, WriteBytes, Tell};
    MemoryFile memory{&bytes};
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!sf) {
        error = Refusal(name, std::string("not a sound file the game reads (WAV or Ogg): ") + sf_strerror(nullptr));
        return false;
    }
    const int major = info.format & SF_FORMAT_TYPEMASK;
    const sf_count_t maxFrames = static_cast<sf_count_t>(kMaxSeconds) * info.samplerate;
    std::string problem;
    if (major != SF_FORMAT_WAV && major != SF_FORMAT_OGG) {
        problem = "not a WAV or Ogg file";
    } else if (info.channels != 1 && info.channels != 2) {
        problem = std::to_string(info.channels) + " channels (mono or stereo only)";
    } else if (info.samplerate < kMinSampleRate || info.samplerate > kMaxSampleRate) {
        problem = "a sample rate of " + std::to_string(info.samplerate) + " Hz, where a sound device plays " +
                  std::to_string(kMinSampleRate) + " to " + std::to_string(kMaxSampleRate) + " Hz";
    } else if (info.frames == SF_COUNT_MAX && major == SF_FORMAT_OGG) {
        // No length could be told from its last page: a file cut short is refused; one with
        // something after its last page is decoded for what it holds, as any other.
        problem = OggPages::CutPage(bytes);
    } else if (info.frames != SF_COUNT_MAX && info.frames > maxFrames) {
        problem = LongerThanTheCap("its header says " + Seconds(info.frames, info.samplerate));
    }
    if (!problem.empty()) {
        sf_close(sf);
        error = Refusal(name, problem);
        return false;
    }
    AudioData data;
    data.sampleRate = info.samplerate;
    data.channels = info.channels;
    // The length the file declares is not trusted further than its bytes could hold: the first
    // allocation is the smaller of the two, and the samples grow by what is decoded, never past
    // the cap.
    const size_t channels = static_cast<size_t>(info.channels);
    const sf_count_t trusted = static_cast<sf_count_t>(std::min<uint64_t>(
        static_cast<uint64_t>(std::max<sf_count_t>(info.frames, 0)),
        std::min<uint64_t>(static_cast<uint64_t>(bytes.size()) * kMostFramesPerByteTrusted,
                           static_cast<uint64_t>(maxFrames))));
    data.samples.reserve(static_cast<size_t>(trusted) * channels);
    // Read as floats (full scale 1.0, whatever the file holds) and scaled to 16 bits here, so
    // that every clip keeps its own level: libsndfile's own scaling of float data to integers
    // would rescale each float WAV and Ogg clip to its own peak. A sample past full scale (an
    // Ogg clip's decoding may overshoot a little) is held at it, never wrapped round.
    std::vector<float> block(static_cast<size_t>(kBlockFrames) * channels);
    sf_count_t read = 0;
    for (;;) {
        const sf_count_t got = sf_readf_float(sf, block.data(), kBlockFrames);
        if (got <= 0) break;
        if (read + got > maxFrames) {
            sf_close(sf);
            error = Refusal(name, LongerThanTheCap(info.frames == SF_COUNT_MAX
                                                       ? "it holds more sound than that"
                                                       : "it holds more sound than that, where its header says " +
                                                             Seconds(info.frames, info.samplerate)));
            return false;
        }
        const size_t needed = static_cast<size_t>(read + got) * channels;
        if (needed > data.samples.capacity())
            data.samples.reserve(std::min(std::max(needed, 2 * data.samples.capacity()),
                                          static_cast<size_t>(maxFrames) * channels));
        data.samples.resize(needed);
        int16_t* to = data.samples.data() + static_cast<size_t>(read) * channels;
        for (size_t i = 0; i < static_cast<size_t>(got) * channels; ++i)
            to[i] = static_cast<int16_t>(std::lrint(std::clamp(block[i] * 32768.0f, -32768.0f, 32767.0f)));
        read += got;
    }
    const std::string readError = sf_error(sf) != SF_ERR_NO_ERROR ? sf_strerror(sf) : "";
    sf_close(sf);
    if (!readError.empty() || read <= 0) {
        error = Refusal(name, readError.empty() ? "it holds no sound" : "its sound data are damaged: " + readError);
        return false;
    }
    data.frames = read;
    // A file that declared more than it holds leaves room unused: given back.
    if (data.samples.capacity() > data.samples.size() + data.samples.size() / 8) data.samples.shrink_to_fit();
    out = std::move(data);
    return true;
}

}  // namespace lf
