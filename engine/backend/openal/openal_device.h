// The sound device on OpenAL Soft: an AL buffer per clip, an AL source per voice, several
// sources started or paused in one call (alSourcePlayv, alSourcePausev: same mix,
// sample-aligned), and the position being heard. OpenAL Soft moves a source's offset once a
// mix (some 21 ms apart); the heard position carries it on between mixes: the offset with the
// device clock it held at (AL_SEC_OFFSET_CLOCK_SOFT, ALC_SOFT_device_clock) is placed on the
// host's clock and advanced from there, less the output latency. A thread of the device reads
// the device clock every millisecond to place the mixes on the host's clock (MixClock); where
// the library has only the latency extension, each change of the offset is time-stamped on the
// host's clock instead. The libraries' own console messages (OpenAL Soft's log, ALSA's errors) are
// quiet unless LANEFALL_AUDIO_DEBUG or ALSOFT_LOGLEVEL is set: the game says in one line
// when there is no sound.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/backend/openal/mix_clock.h"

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
    bool HasDeviceClock() const { return getInteger64v_ != nullptr && getSourcedv_ != nullptr; }
    // Quiets the libraries' own console messages unless the player asked for them; before the
    // first OpenAL call.
    static void QuietLibraries();

private:
    OpenAlDevice() = default;
    unsigned Source(int voice) const;
    const std::vector<unsigned>& Names(std::span<const int> voices);

    // The heard position of a playing source with the device clock, or with the changes of its
    // offset time-stamped.
    double HeardWithClock(unsigned source) const;
    double HeardByChanges(int voice, unsigned source) const;
    // How long the mix goes on being carried forward without a new one (a stalled mixer).
    double MaxCarrySeconds() const;
    void PollDeviceClock();

    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    using GetSourcedv = void (*)(unsigned source, int param, double* values);
    GetSourcedv getSourcedv_ = nullptr;
    using GetInteger64v = void (*)(void* device, int param, int size, int64_t* values);
    GetInteger64v getInteger64v_ = nullptr;
    int refresh_ = 0;  // mixes a second
    // The device clock's poller and what it found: host time less device time at the mixes.
    std::thread poller_;
    std::atomic<bool> stopPoller_{false};
    std::atomic<int64_t> mixLag_{0};
    std::atomic<bool> mixLagKnown_{false};
    struct Change {
        double offset = -1;
        int64_t hostNs = 0;
    };
    mutable std::vector<Change> changes_;  // per voice: the offset last seen and when it changed
    std::vector<unsigned> buffers_;
    std::vector<unsigned> sources_;  // 0: a deleted voice
    std::vector<unsigned> names_;    // the AL names of one call's voices
};

}  // namespace lf
