// Decodes a sound file (WAV or Ogg Vorbis, through libsndfile) into 16-bit samples. The file
// is read whole through the guarded reader first, so a pipe, a device or a huge file is refused
// before any decoding, with a message naming the file.
#pragma once
#include <filesystem>
#include <string>

#include "engine/audio/audio_data.h"

namespace lf {

class ClipDecoder {
public:
    // The longest sound accepted, so that a small Ogg file cannot decode into gigabytes.
    static constexpr double kMaxSeconds = 10 * 60;

    // False with `error` naming `file` and the reason.
    static bool DecodeFile(const std::filesystem::path& file, AudioData& out, std::string& error);
    // `bytes` are the whole file's contents; `name` is what messages call it.
    static bool DecodeBytes(const std::string& bytes, const std::string& name, AudioData& out, std::string& error);
};

}  // namespace lf
