#include "engine/audio/clip_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "engine/io/file_reader.h"
#include "engine/io/read_limits.h"

namespace lf {

namespace {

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
    std::string problem;
    if (major != SF_FORMAT_WAV && major != SF_FORMAT_OGG) {
        problem = "not a WAV or Ogg file";
    } else if (info.channels != 1 && info.channels != 2) {
        problem = std::to_string(info.channels) + " channels (mono or stereo only)";
    } else if (info.samplerate <= 0) {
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
    // Float samples (full scale 1.0) are scaled to 16 bits; without this libsndfile rounds
    // them as they are, and a float WAV plays as silence.
    sf_command(sf, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    const sf_count_t read = sf_readf_short(sf, data.samples.data(), info.frames);
    const std::string readError = sf_error(sf) != SF_ERR_NO_ERROR ? sf_strerror(sf) : "";
    sf_close(sf);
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
