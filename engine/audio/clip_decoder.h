// Decodes a sound file (WAV or Ogg Vorbis, through libsndfile) into 16-bit samples. The file
// is read whole through the guarded reader first, so a pipe, a device or a huge file is refused
// before any decoding, with a message naming the file. What a file's header declares (its rate,
// its length) is checked but never trusted for memory: the samples grow by what is decoded, up
// to the longest sound accepted.
#pragma once
#include <filesystem>
#include <string>

#include "engine/audio/audio_data.h"

namespace lf {

class ClipDecoder {
public:
    // The longest sound accepted, so that a small Ogg file cannot decode into gigabytes.
    static constexpr double kMaxSeconds = 10 * 60;
    // The sample rates a sound device plays; a file's rate outside them is refused.
    static constexpr int kMinSampleRate = 8000;
    static constexpr int kMaxSampleRate = 192000;

    // False with `error` naming `file` and the reason.
    static bool DecodeFile(const std::filesystem::path& file, AudioData& out, std::string& error);
    // `bytes` are the whole file's contents; `name` is what messages call it.
    static bool DecodeBytes(const std::string& bytes, const std::string& name, AudioData& out, std::string& error);
};

}  // namespace lf
