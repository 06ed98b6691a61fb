#include "tests/support/sound_files.h"

#include <sndfile.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace lf::test {

void WriteTone(const std::filesystem::path& file, double seconds, SoundFormat format, int channels, int sampleRate) {
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format == SoundFormat::Wav        ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16)
                  : format == SoundFormat::FloatWav ? (SF_FORMAT_WAV | SF_FORMAT_FLOAT)
                                                    : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!sf) throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
    const auto frames = static_cast<sf_count_t>(std::lround(seconds * sampleRate));
    std::vector<short> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    for (sf_count_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i * channels + c)] =
                static_cast<short>(8000 * std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / sampleRate));
    if (format == SoundFormat::FloatWav) {
        // Float samples as editors save them: full scale is 1.0.
        std::vector<float> scaled(samples.begin(), samples.end());
        for (float& v : scaled) v /= 32768.0f;
        sf_writef_float(sf, scaled.data(), frames);
    } else {
        sf_writef_short(sf, samples.data(), frames);
    }
    sf_close(sf);
}

}  // namespace lf::test
