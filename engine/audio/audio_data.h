// The decoded sound of a clip: interleaved 16-bit samples, as a device takes them.
#pragma once
#include <cstdint>
#include <vector>

namespace lf {

struct AudioData {
    int sampleRate = 0;
    int channels = 0;  // 1 or 2
    int64_t frames = 0;  // samples per channel
    std::vector<int16_t> samples;  // frames * channels, interleaved

    double Seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

}  // namespace lf
