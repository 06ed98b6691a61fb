// Small sound files for tests, written with libsndfile: a tone of a given length, and an Ogg
// tone whose header lies.
#pragma once
#include <cstdint>
#include <filesystem>

namespace lf::test {

// Wav: 16-bit PCM; FloatWav: 32-bit float samples (as sound editors often save them).
enum class SoundFormat { Wav, FloatWav, Ogg };

// A sine tone of `seconds` at `sampleRate`, mono or stereo; creates the folders on the way.
void WriteTone(const std::filesystem::path& file, double seconds, SoundFormat format = SoundFormat::Wav,
               int channels = 1, int sampleRate = 22050);

// Makes an Ogg Vorbis file written by WriteTone say what a crafted one says: the sample rate of
// its identification header and the length in frames (the granule position) of its last page,
// with both pages' checksums made again so that a decoder takes them as written.
void RewriteOggHeader(const std::filesystem::path& file, int32_t sampleRate, int64_t lastGranule);

}  // namespace lf::test
