// A silent sound device that keeps time as a real one would: playing voices advance by the real
// time of each frame, stop at the end of their buffer (or wrap when looping), and pause, resume
// and stop as OpenAL sources do. It records every call made to it, for tests and the driver's
// snapshot. Used headless, and wherever no sound device can be opened.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace lf {

// One call made to the device. Plain data, kept in storage made once, so that recording costs
// no allocation in a frame.
struct AudioCall {
    static constexpr int kMaxVoices = 8;  // voices kept of one call (voiceCount counts them all)

    const char* op = "";  // "buffer", "voice", "delete", "setBuffer", "gain", "loop", "play", "pause", "stop"
    std::array<int, kMaxVoices> voices{};
    int voiceCount = 0;
    int buffer = AudioDevice::kNone;  // for "buffer" and "setBuffer": see BufferName
    double value = 0;                 // the gain, 1/0 for looping, a buffer's length in seconds

    std::span<const int> Voices() const {
        return {voices.data(), static_cast<size_t>(voiceCount < kMaxVoices ? voiceCount : kMaxVoices)};
    }
};

// One voice as the snapshot shows it.
struct VoiceView {
    int voice = AudioDevice::kNone;
    std::string clip;  // its buffer's clip, or ""
    VoiceState state = VoiceState::Initial;
    double time = 0;  // seconds into the clip
};

class TimeKeepingAudioDevice : public AudioDevice {
public:
    // Calls kept; the oldest are dropped past this (CallCount still counts them).
    static constexpr size_t kMaxCalls = 10000;

    int CreateBuffer(const AudioData& data, const std::string& name, std::string& error) override;
    int CreateVoice() override;
    void DeleteVoice(int voice) override;
    void SetBuffer(int voice, int buffer) override;
    void SetGain(int voice, float gain) override;
    void SetLooping(int voice, bool looping) override;
    void SetStartOffset(int voice, double seconds) override;
    void Play(std::span<const int> voices) override;
    void Pause(std::span<const int> voices) override;
    void Stop(std::span<const int> voices) override;
    VoiceState State(int voice) const override;
    double Position(int voice) const override;
    void Advance(double realSeconds) override;

    // Moves every playing voice `seconds` ahead at once, as a device that stalled and caught up
    // would leave them (tests of sync).
    void Jump(double seconds);

    const std::vector<AudioCall>& Calls() const { return calls_; }
    uint64_t CallCount() const { return callCount_; }
    // Every voice alive, by id.
    std::vector<VoiceView> Voices() const;
    float Gain(int voice) const;
    std::string ClipOf(int voice) const;  // the name of the voice's buffer, or ""
    std::string BufferName(int buffer) const;  // the clip of a buffer, or ""

private:
    struct Buffer {
        std::string name;
        double seconds = 0;
    };
    struct Voice {
        bool live = false;
        int buffer = kNone;
        VoiceState state = VoiceState::Initial;
        double position = 0;
        double startOffset = 0;  // where the next start from the beginning begins
        float gain = 1;
        bool looping = false;
    };
    Voice* Find(int voice);
    const Voice* Find(int voice) const;
    void Record(const char* op, std::span<const int> voices, int buffer = kNone, double value = 0);
    void Record(const char* op, int voice, int buffer = kNone, double value = 0) {
        Record(op, std::span<const int>(&voice, 1), buffer, value);
    }
    void Move(Voice& v, double seconds);

    std::vector<Buffer> buffers_;
    std::vector<Voice> voices_;
    std::vector<AudioCall> calls_;
    uint64_t callCount_ = 0;
};

}  // namespace lf
