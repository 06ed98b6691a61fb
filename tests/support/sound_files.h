// Small sound files for tests, written with libsndfile: a tone of a given length.
#pragma once
#include <filesystem>

namespace lf::test {

// Wav: 16-bit PCM; FloatWav: 32-bit float samples (as sound editors often save them).
enum class SoundFormat { Wav, FloatWav, Ogg };

// A sine tone of `seconds` at `sampleRate`, mono or stereo; creates the folders on the way.
void WriteTone(const std::filesystem::path& file, double seconds, SoundFormat format = SoundFormat::Wav,
               int channels = 1, int sampleRate = 22050);

}  // namespace lf::test
