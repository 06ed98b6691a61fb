// The sound of a run: the device (OpenAL in the window, the time-keeping device headless or
// when no sound device opens), the clips decoded into its buffers (each clip once; one that
// cannot be read is logged once and stays refused), the voices of the audio sources, a few
// spare voices for overlapping one-shots, and starting or pausing several sources in one call.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"

namespace lf {

class AudioSource;
class TimeKeepingAudioDevice;

class AudioSystem {
public:
    // Opens the sound device, or returns null with `error` saying why.
    using DeviceOpener = std::function<std::unique_ptr<AudioDevice>(std::string& error)>;
    // The file of a clip's asset path; false with `error` when there is none.
    using ClipResolver = std::function<bool(std::string_view path, std::filesystem::path& file, std::string& error)>;

    static constexpr int kSpareVoices = 8;

    // Without an opener the run is silent on the time-keeping device; an opener that fails logs
    // one warning and the run goes on silent the same way.
    explicit AudioSystem(const DeviceOpener& open = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    void SetClipResolver(ClipResolver resolver) { resolver_ = std::move(resolver); }

    AudioDevice& Device() { return *device_; }
    // The time-keeping device when the run uses it, else null.
    TimeKeepingAudioDevice* TimeKeeper() { return timeKeeper_; }

    // Decodes the clip's sound into a device buffer, once. False (with the reason in `error`,
    // and one warning in the log the first time) when the clip cannot be read.
    bool Load(const AudioClip& clip, std::string& error);
    bool Load(const AudioClip& clip);
    bool IsLoaded(const AudioClip& clip) const;
    // The clip's buffer, loading it first; AudioDevice::kNone when it cannot be read.
    int BufferOf(const AudioClip& clip);

    // Starts (or resumes, when paused) the sources' clips in one device call, so they begin in
    // the same mix; and pauses them in one call. A source that starts from its beginning starts
    // `startOffset` seconds in (a start that came late by part of a frame).
    void PlayTogether(std::span<AudioSource* const> sources, double startOffset = 0);
    void PauseTogether(std::span<AudioSource* const> sources);

    // The sources that have a voice, in the order they got one (the driver's snapshot).
    const std::vector<AudioSource*>& Sources() const { return sources_; }

    // Once a frame, with the frame's real time.
    void Advance(double realSeconds) { device_->Advance(realSeconds); }

    // --- used by AudioSource
    int AddSource(AudioSource& source);  // its voice (kNone when the device has no more)
    void RemoveSource(AudioSource& source, int voice);
    void PlayOneShot(const AudioSource& owner, const AudioClip& clip, float gain, float scale);
    void StopOneShots(const AudioSource& owner);
    void PauseOneShots(const AudioSource& owner);
    void ResumeOneShots(const AudioSource& owner);
    void SetOneShotGain(const AudioSource& owner, float gain);
    bool AnyOneShotPlaying(const AudioSource& owner) const;

private:
    struct Spare {
        int voice = AudioDevice::kNone;
        const AudioSource* owner = nullptr;
        float scale = 1;
        uint64_t started = 0;  // order of the one-shots, to reuse the oldest when all are busy
    };
    struct LoadedClip {
        int buffer = AudioDevice::kNone;
        std::string error;
    };
    template <class Fn>
    void ForOwned(const AudioSource& owner, Fn fn);

    std::unique_ptr<AudioDevice> device_;
    TimeKeepingAudioDevice* timeKeeper_ = nullptr;
    ClipResolver resolver_;
    std::map<const AudioClip*, LoadedClip> clips_;
    std::vector<AudioSource*> sources_;
    std::vector<Spare> spares_;
    uint64_t oneShots_ = 0;
    std::vector<int> batch_;  // voices of one PlayTogether or PauseTogether
};

}  // namespace lf
