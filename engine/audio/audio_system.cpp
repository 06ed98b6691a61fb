/*
 * Shares one sound device among the audio sources, keeping a table of decoded clips and a fixed
 * pool of spare voices for one-shots. A source registers through AddSource, and its play requests
 * come back through PlayTogether, which has each source prepare its voice, and so load its clip,
 * before one device call starts them all. One-shots bypass the source's own voice: each borrows a
 * spare, which remembers its owner so that stopping, pausing and volume changes can find it again.
 * Clips and owners are both recognised by address, so RemoveSource must run before a source goes
 * away.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_decoder.h"
#include "engine/audio/timekeeping_audio_device.h"
#include "engine/log/log.h"

namespace lf {

AudioSystem::AudioSystem(const DeviceOpener& open) {
    if (open) {
        std::string error;
        device_ = open(error);
        if (!device_)
            Log::Warning("No sound device: " + (error.empty() ? std::string("it could not be opened") : error) +
                         "; the game goes on without sound");
    }
    // Reached both without an opener and after one that failed, so device_ is never null from here
    // on and the other methods use it unchecked.
    if (!device_) {
        auto keeper = std::make_unique<TimeKeepingAudioDevice>();
        timeKeeper_ = keeper.get();
        device_ = std::move(keeper);
    }
    for (int i = 0; i < kSpareVoices; ++i) {
        const int voice = device_->CreateVoice();
        // The device may give fewer than kSpareVoices, or none; PlayOneShot copes with an empty
        // pool.
        if (voice == AudioDevice::kNone) break;
        spares_.push_back({voice});
    }
    batch_.reserve(16);
}

AudioSystem::~AudioSystem() {
    // The device is still alive here, since members are destroyed after this body. The sources'
    // own voices are deleted in RemoveSource.
    for (const Spare& s : spares_) device_->DeleteVoice(s.voice);
}

bool AudioSystem::Load(const AudioClip& clip, std::string& error) {
    auto it = clips_.find(&clip);
    // A failure is stored like a success, with kNone and its reason, so later calls neither read
    // the file again nor log a second warning.
    if (it == clips_.end()) {
        LoadedClip loaded;
        std::filesystem::path file;
        AudioData data;
        if (!clip.file.empty()) {
            file = clip.file;
        } else if (!resolver_) {
            loaded.error = "cannot read \"" + clip.path + "\": no assets folder to read it from";
        } else if (!resolver_(clip.path, file, loaded.error)) {
            // A resolver that fails may still have written to file; clearing it makes the test
            // below skip decoding.
            file.clear();
        }
        if (!file.empty() && ClipDecoder::DecodeFile(file, data, loaded.error)) {
            loaded.buffer = device_->CreateBuffer(data, clip.name, loaded.error);
            if (loaded.buffer == AudioDevice::kNone && loaded.error.empty())
                loaded.error = "cannot play \"" + clip.path + "\": the sound device refused its sound";
        }
        if (loaded.buffer == AudioDevice::kNone) Log::Warning("The clip " + clip.name + " plays silent: " + loaded.error);
        it = clips_.emplace(&clip, std::move(loaded)).first;
    }
    error = it->second.error;
    return it->second.buffer != AudioDevice::kNone;
}

bool AudioSystem::Provide(const AudioClip& clip, const AudioData& data, std::string& error) {
    auto it = clips_.find(&clip);
    // The table is shared with Load and the first entry wins: a clip whose earlier Load failed
    // stays refused here, even with good data.
    if (it == clips_.end()) {
        LoadedClip made;
        made.buffer = device_->CreateBuffer(data, clip.name, made.error);
        if (made.buffer == AudioDevice::kNone && made.error.empty())
            made.error = "cannot play the clip " + clip.name + ": the sound device refused its sound";
        if (made.buffer == AudioDevice::kNone) Log::Warning("The clip " + clip.name + " plays silent: " + made.error);
        it = clips_.emplace(&clip, std::move(made)).first;
    }
    error = it->second.error;
    return it->second.buffer != AudioDevice::kNone;
}

void AudioSystem::SetGroupVolume(MixGroup group, float volume) {
    float& v = groupVolume_[static_cast<size_t>(group)];
    // std::clamp would let NaN through, and NaN never equals itself, so it is turned into silence
    // first.
    const float clamped = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (v == clamped) return;
    // Stored before the loop because ApplyGain reads the group's volume back through HeardVolume.
    v = clamped;
    for (AudioSource* s : sources_)
        if (s->Group() == group) s->ApplyGain();
}

bool AudioSystem::Load(const AudioClip& clip) {
    std::string error;
    return Load(clip, error);
}

bool AudioSystem::IsLoaded(const AudioClip& clip) const {
    auto it = clips_.find(&clip);
    return it != clips_.end() && it->second.buffer != AudioDevice::kNone;
}

int AudioSystem::BufferOf(const AudioClip& clip) {
    std::string error;
    Load(clip, error);
    // at() cannot miss: Load leaves an entry for the clip whether or not it could be read.
    return clips_.at(&clip).buffer;
}

void AudioSystem::PlayTogether(std::span<AudioSource* const> sources, double startOffset) {
    batch_.clear();
    for (AudioSource* s : sources) {
        // PrepareToPlay may decode a whole clip. Finishing that for every source before the single
        // Play below keeps a slow load from separating their starts.
        if (!s || !s->PrepareToPlay()) continue;
        // A paused source goes on from its own position, so the offset is given only to the
        // others.
        if (startOffset > 0 && !s->IsPaused()) device_->SetStartOffset(s->Voice(), startOffset);
        batch_.push_back(s->Voice());
    }
    if (!batch_.empty()) device_->Play(batch_);
}

void AudioSystem::PauseTogether(std::span<AudioSource* const> sources) {
    batch_.clear();
    for (AudioSource* s : sources) {
        if (!s || s->Voice() == AudioDevice::kNone) continue;
        batch_.push_back(s->Voice());
        PauseOneShots(*s);
    }
    if (!batch_.empty()) device_->Pause(batch_);
}

int AudioSystem::AddSource(AudioSource& source) {
    const int voice = device_->CreateVoice();
    if (voice == AudioDevice::kNone) {
        // A source without a voice is left out of sources_, so group volume changes and Sources()
        // pass it by.
        Log::Warning("The sound device has no voice left for the audio source of " + source.Object().Name());
        return voice;
    }
    sources_.push_back(&source);
    return voice;
}

void AudioSystem::RemoveSource(AudioSource& source, int voice) {
    // Clears the source from the spares it owned, even finished ones; otherwise a later source at
    // the same address would be taken for their owner.
    StopOneShots(source);
    if (voice != AudioDevice::kNone) {
        device_->Stop(std::span<const int>(&voice, 1));
        device_->DeleteVoice(voice);
    }
    std::erase(sources_, &source);
}

void AudioSystem::PlayOneShot(const AudioSource& owner, const AudioClip& clip, float gain, float scale) {
    const int buffer = BufferOf(clip);
    // Checked before a spare is chosen, so a clip that cannot be played does not cut off another
    // one-shot.
    if (buffer == AudioDevice::kNone || spares_.empty()) return;
    // A free spare, else the one-shot that started longest ago gives way.
    Spare* pick = nullptr;
    for (Spare& s : spares_) {
        const VoiceState state = device_->State(s.voice);
        if (state != VoiceState::Playing && state != VoiceState::Paused) {
            pick = &s;
            break;
        }
        // With every spare busy and started values 9, 4 and 7, the one holding 4 is taken. Paused
        // one-shots count as busy, but can be taken in this way too.
        if (!pick || s.started < pick->started) pick = &s;
    }
    pick->owner = &owner;
    pick->scale = scale;
    pick->started = ++oneShots_;
    device_->SetBuffer(pick->voice, buffer);
    device_->SetLooping(pick->voice, false);
    device_->SetGain(pick->voice, gain * scale);
    device_->Play(std::span<const int>(&pick->voice, 1));
}

template <class Fn>
void AudioSystem::ForOwned(const AudioSource& owner, Fn fn) {
    // The owner stays set after a one-shot ends by itself, so fn may also be given spares that
    // have finished.
    for (Spare& s : spares_)
        if (s.owner == &owner) fn(s);
}

void AudioSystem::StopOneShots(const AudioSource& owner) {
    ForOwned(owner, [&](Spare& s) {
        device_->Stop(std::span<const int>(&s.voice, 1));
        s.owner = nullptr;
    });
}

void AudioSystem::PauseOneShots(const AudioSource& owner) {
    ForOwned(owner, [&](Spare& s) { device_->Pause(std::span<const int>(&s.voice, 1)); });
}

void AudioSystem::ResumeOneShots(const AudioSource& owner) {
    ForOwned(owner, [&](Spare& s) {
        // Finished spares still carry their owner, and without this test they would be played
        // again.
        if (device_->State(s.voice) == VoiceState::Paused) device_->Play(std::span<const int>(&s.voice, 1));
    });
}

void AudioSystem::SetOneShotGain(const AudioSource& owner, float gain) {
    // gain comes without any scale; each one-shot applies its own, so 0.4 with a scale of 0.5
    // gives 0.2.
    ForOwned(owner, [&](Spare& s) { device_->SetGain(s.voice, gain * s.scale); });
}

bool AudioSystem::AnyOneShotPlaying(const AudioSource& owner) const {
    for (const Spare& s : spares_)
        if (s.owner == &owner && device_->State(s.voice) == VoiceState::Playing) return true;
    return false;
}

}  // namespace lf
