// The mix as OpenAL Soft's wave writer writes it, caught through a named pipe as it is written,
// with the host time at which each piece arrived: an instrument of its own for when the sound
// is heard, independent of the positions the game asks the library for.
//
// The wave writer mixes a period of frames each time a period of the host's time has passed
// since it began, and writes it out. A piece that arrives at host time h with B bytes written
// so far (the header included) holds every frame up to B / frame-size, and those frames were
// due at `start` + frames / rate: so `start` is at most h - B / (frame-size × rate), and the
// smallest such bound over the run is the writer's own start, to the lateness of its most
// punctual mix. The writer stands for a sound card that plays each frame (periods − 1) periods
// after it was due (the latency OpenAL Soft reports for it): frame n is heard at
// start + n / rate + (periods − 1) × period / rate.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace bench {

class MixCapture {
public:
    static constexpr int kPeriodFrames = 1024;
    static constexpr int kPeriods = 3;

    ~MixCapture();

    // Makes the pipe at `fifo` and starts reading it (the writer opens it with the device).
    // The configuration file for OpenAL Soft, which names the pipe, is written to `conf`.
    bool Start(const std::filesystem::path& fifo, const std::filesystem::path& conf, int rate, std::string& error);
    // Once the device has been closed (the writer's end of the pipe with it): the bytes are all
    // in. False with the reason when what came is no 16-bit PCM wave.
    bool Finish(std::string& error);

    int Rate() const { return rate_; }
    int Channels() const { return channels_; }
    int64_t Frames() const { return frames_; }
    // One channel's samples, from -1 to 1.
    std::vector<float> Channel(int channel) const;
    // The host time (steady clock, ns) at which frame `n` is heard.
    double HeardAtNs(double frame) const;
    // How late the writer's mixes came after they were due: the median and the largest, ms.
    double MedianLatenessMs() const { return medianLateMs_; }
    double LargestLatenessMs() const { return largestLateMs_; }
    double LatencyMs() const { return 1e3 * (kPeriods - 1) * kPeriodFrames / rate_; }

private:
    struct Arrival {
        int64_t hostNs;
        size_t bytes;  // all bytes so far
    };
    void Read();

    std::filesystem::path fifo_;
    std::thread reader_;
    std::vector<uint8_t> bytes_;
    std::vector<Arrival> arrivals_;
    int rate_ = 48000;
    int channels_ = 0;
    size_t dataOffset_ = 0;
    int64_t frames_ = 0;
    double startNs_ = 0;
    double medianLateMs_ = 0, largestLateMs_ = 0;
};

}  // namespace bench
