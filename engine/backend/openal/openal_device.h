// The sound device on OpenAL Soft: an AL buffer per clip, an AL source per voice, several
// sources started or paused in one call (alSourcePlayv, alSourcePausev: same mix,
// sample-aligned), and the heard position through AL_SOFT_source_latency where the library
// has it (the playback offset less the output latency).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace lf {

class OpenAlDevice : public AudioDevice {
public:
    // The default output device, or null with `error` saying why it cannot be opened.
    static std::unique_ptr<AudioDevice> Open(std::string& error);
    ~OpenAlDevice() override;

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

    bool HasLatencyExtension() const { return getSourcedv_ != nullptr; }

private:
    OpenAlDevice() = default;
    unsigned Source(int voice) const;
    const std::vector<unsigned>& Names(std::span<const int> voices);

    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    using GetSourcedv = void (*)(unsigned source, int param, double* values);
    GetSourcedv getSourcedv_ = nullptr;
    std::vector<unsigned> buffers_;
    std::vector<unsigned> sources_;  // 0: a deleted voice
    std::vector<unsigned> names_;    // the AL names of one call's voices
};

}  // namespace lf
