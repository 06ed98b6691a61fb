// The sound of a run: the device (OpenAL in the window, the time-keeping device headless or
// when no sound device opens), the clips decoded into its buffers (each clip once; one that
// cannot be read is logged once and stays refused; a clip made in memory is given its sound),
// the voices of the audio sources, a few spare voices for overlapping one-shots, starting or
// pausing several sources in one call, and the volume of each group of sources (music, effects).
#pragma once
#include <array>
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
#include "engine/audio/mix_group.h"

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
    // Gives a clip made in memory (no file) its sound, once: a clip given or loaded before keeps
    // its buffer. False with the reason when the device refuses the sound. The clip must outlive
    // the audio system's use of it (the run).
    bool Provide(const AudioClip& clip, const AudioData& data, std::string& error);
    // The clip's buffer, loading it first; AudioDevice::kNone when it cannot be read.
    int BufferOf(const AudioClip& clip);

    // Starts (or resumes, when paused) the sources' clips in one device call, so they begin in
    // the same mix; and pauses them in one call. A source that starts from its beginning starts
    // `startOffset` seconds in (a start that came late by part of a frame).
    void PlayTogether(std::span<AudioSource* const> sources, double startOffset = 0);
    void PauseTogether(std::span<AudioSource* const> sources);

    // The volume (0 to 1) multiplied into every source of the group, at once into those playing
    // and their one-shots. 1 until set.
    void SetGroupVolume(MixGroup group, float volume);
    float GroupVolume(MixGroup group) const { return groupVolume_[static_cast<size_t>(group)]; }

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
    std::array<float, kMixGroups> groupVolume_{1.0f, 1.0f};
};

}  // namespace lf
