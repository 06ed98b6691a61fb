/*
 * Records a wave stream from a named pipe on a thread of its own, then works out when its frames
 * are heard. Start makes the pipe and the configuration before the device is opened; the reader
 * thread then fills the bytes and the arrival list without a lock. Finish must therefore come
 * after the writer has closed, since it joins that thread before it touches either. Channel and
 * HeardAtNs rest on the layout, data offset and start time that Finish finds.
 */
#include "bench/mix_capture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>

namespace bench {
namespace fs = std::filesystem;

namespace {

// The steady clock is not moved by changes of the system time, so differences between arrivals
// stay true.
int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The top byte is widened to unsigned before its shift, as 0x80 or more shifted by 24 would not
// fit a signed int.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

MixCapture::~MixCapture() {
    if (reader_.joinable()) reader_.join();
    std::error_code ec;
    if (!fifo_.empty()) fs::remove(fifo_, ec);
}

bool MixCapture::Start(const fs::path& fifo, const fs::path& conf, int rate, std::string& error) {
    rate_ = rate;
    if (mkfifo(fifo.c_str(), 0600) != 0) {
        error = "cannot make the pipe " + fifo.string() + ": " + std::strerror(errno);
        return false;
    }
    // Set once the pipe has been made, so that the destructor does not remove something else that
    // already stood at that path.
    fifo_ = fifo;
    std::ofstream(conf) << "[general]\ndrivers=wave\nfrequency=" << rate << "\nchannels=stereo\nsample-type=int16\n"
                        << "period_size=" << kPeriodFrames << "\nperiods=" << kPeriods
                        << "\nstereo-encoding=panpot\n[wave]\nfile=" << fifo.string() << "\n";
    // Room for two minutes of 16-bit stereo (23,040,000 bytes at 48000 Hz), made before the thread
    // starts: growing the buffer during the capture would hold up the reader and make later pieces
    // look late.
    bytes_.reserve(static_cast<size_t>(rate) * 4 * 120);
    arrivals_.reserve(100000);
    reader_ = std::thread([this] { Read(); });
    return true;
}

void MixCapture::Read() {
    const int fd = open(fifo_.c_str(), O_RDONLY);  // waits for the writer
    if (fd < 0) return;
    std::vector<uint8_t> buffer(1 << 16);
    for (;;) {
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        // Taken before the bytes are copied, so the copy does not add to this piece's arrival
        // time.
        const int64_t at = NowNs();
        if (n <= 0) break;
        bytes_.insert(bytes_.end(), buffer.begin(), buffer.begin() + n);
        arrivals_.push_back({at, bytes_.size()});
    }
    close(fd);
}

bool MixCapture::Finish(std::string& error) {
    if (reader_.joinable()) reader_.join();
    // RIFF, then chunks: "fmt " gives the layout, "data" the frames (its size is left unset
    // when the file cannot be rewound: everything after it is data).
    if (bytes_.size() < 12 || std::memcmp(bytes_.data(), "RIFF", 4) != 0 || std::memcmp(bytes_.data() + 8, "WAVE", 4) != 0) {
        error = "the wave writer sent no RIFF/WAVE stream (" + std::to_string(bytes_.size()) + " bytes)";
        return false;
    }
    size_t at = 12;
    int bits = 0;
    while (at + 8 <= bytes_.size()) {
        const uint32_t size = Le32(&bytes_[at + 4]);
        if (std::memcmp(&bytes_[at], "fmt ", 4) == 0 && at + 24 <= bytes_.size()) {
            // What the stream declares replaces the rate asked for in Start, because the timing
            // below depends on what was really written.
            channels_ = Le16(&bytes_[at + 10]);
            rate_ = static_cast<int>(Le32(&bytes_[at + 12]));
            bits = Le16(&bytes_[at + 22]);
        }
        if (std::memcmp(&bytes_[at], "data", 4) == 0) {
            dataOffset_ = at + 8;
            break;
        }
        // RIFF pads a chunk of odd size with one byte: a size of 17 moves on by 8 + 17 + 1 = 26.
        at += 8 + size + (size & 1);
    }
    if (dataOffset_ == 0 || bits != 16 || channels_ <= 0) {
        error = "the wave writer's stream has no 16-bit PCM data chunk";
        return false;
    }
    const size_t frameBytes = static_cast<size_t>(channels_) * 2;
    frames_ = static_cast<int64_t>((bytes_.size() - dataOffset_) / frameBytes);

    // The writer's start: the smallest bound over the pieces (see the header).
    const double nsPerByte = 1e9 / (static_cast<double>(frameBytes) * rate_);
    startNs_ = 1e300;
    // At 48000 Hz stereo a second is 192,000 bytes. A total of 192,000 at 5.003 s bounds the start
    // at 4.003 s, and 384,000 at 6.001 s bounds it at 4.001 s; the smaller is kept, and the first
    // piece counts as 2 ms late.
    for (const Arrival& a : arrivals_) startNs_ = std::min(startNs_, static_cast<double>(a.hostNs) - a.bytes * nsPerByte);
    std::vector<double> late;
    late.reserve(arrivals_.size());
    for (const Arrival& a : arrivals_)
        late.push_back((static_cast<double>(a.hostNs) - a.bytes * nsPerByte - startNs_) * 1e-6);
    if (!late.empty()) {
        std::sort(late.begin(), late.end());
        medianLateMs_ = late[late.size() / 2];
        largestLateMs_ = late.back();
    }
    return true;
}

std::vector<float> MixCapture::Channel(int channel) const {
    std::vector<float> out(static_cast<size_t>(frames_));
    const size_t frameBytes = static_cast<size_t>(channels_) * 2;
    for (int64_t i = 0; i < frames_; ++i) {
        const uint8_t* p = &bytes_[dataOffset_ + static_cast<size_t>(i) * frameBytes + static_cast<size_t>(channel) * 2];
        out[static_cast<size_t>(i)] = static_cast<int16_t>(Le16(p)) / 32768.0f;
    }
    return out;
}

double MixCapture::HeardAtNs(double frame) const {
    // The header's bytes count as frames written before the first (see Finish).
    const double headerFrames = static_cast<double>(dataOffset_) / (static_cast<double>(channels_) * 2);
    // A 44-byte header in stereo is 11 frames, which the start time was reckoned with. At 48000
    // Hz, frame 48000 is heard 0.23 + 1000 + 42.67 ms after the start.
    return startNs_ + (headerFrames + frame) * 1e9 / rate_ + LatencyMs() * 1e6;
}

}  // namespace bench
