/*
 * Lets a component sound through one device voice, taken from the audio system on first use.
 * System() sets system_ and voice_ together and Release() clears both, so methods need only find a
 * voice other than kNone before using the device. Settings changed before there is a voice wait in
 * the fields until PrepareToPlay hands them over with the clip's buffer; later changes go straight
 * to the voice.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/object/world.h"

namespace lf {

AudioSource::~AudioSource() { Release(); }

void AudioSource::SetClip(const AudioClip* clip) {
    if (clip == clip_) return;
    if (voice_ != AudioDevice::kNone) system_->Device().Stop(std::span<const int>(&voice_, 1));
    clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain();
}

void AudioSource::SetGroup(MixGroup group) {
    group_ = group;
    ApplyGain();
}

float AudioSource::HeardVolume() const {
    // Before first use system_ is null, so the world is asked instead, which avoids taking a voice
    // just to read a volume. Volume 0.5 in a group at 0.8 gives 0.4.
    const AudioSystem* system = system_ ? system_ : GetWorld().Get<AudioSystem>();
    return system ? volume_ * system->GroupVolume(group_) : volume_;
}

void AudioSource::ApplyGain() {
    if (voice_ == AudioDevice::kNone) return;
    const float gain = HeardVolume();
    system_->Device().SetGain(voice_, gain);
    system_->SetOneShotGain(*this, gain);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_ != AudioDevice::kNone) system_->Device().SetLooping(voice_, loop_);
}

void AudioSource::Play() {
    AudioSource* self = this;
    if (AudioSystem* s = System()) s->PlayTogether(std::span<AudioSource* const>(&self, 1));
}

void AudioSource::Pause() {
    AudioSource* self = this;
    if (voice_ != AudioDevice::kNone) system_->PauseTogether(std::span<AudioSource* const>(&self, 1));
}

void AudioSource::UnPause() {
    if (voice_ == AudioDevice::kNone || !IsActiveAndEnabled()) return;
    // The test for Paused keeps a clip that was stopped, or replaced by SetClip during the pause,
    // from being started here.
    if (system_->Device().State(voice_) == VoiceState::Paused) system_->Device().Play(std::span<const int>(&voice_, 1));
    system_->ResumeOneShots(*this);
}

void AudioSource::Stop() {
    if (voice_ == AudioDevice::kNone) return;
    system_->Device().Stop(std::span<const int>(&voice_, 1));
    system_->StopOneShots(*this);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (!IsActiveAndEnabled()) return;
    // Gain and scale are passed apart so that the system can keep the scale and reapply it when
    // the source's volume changes.
    if (AudioSystem* s = System()) s->PlayOneShot(*this, clip, HeardVolume(), std::clamp(volumeScale, 0.0f, 1.0f));
}

VoiceState AudioSource::State() const {
    return voice_ == AudioDevice::kNone ? VoiceState::Initial : system_->Device().State(voice_);
}

double AudioSource::Time() const {
    if (voice_ == AudioDevice::kNone) return 0.0;
    const VoiceState state = system_->Device().State(voice_);
    return state == VoiceState::Playing || state == VoiceState::Paused ? system_->Device().Position(voice_) : 0.0;
}

bool AudioSource::PrepareToPlay() {
    if (!clip_ || !IsActiveAndEnabled()) return false;
    AudioSystem* s = System();
    if (!s || voice_ == AudioDevice::kNone) return false;
    // SetClip leaves clipOnVoice_ as it was, so a difference here means the voice still needs the
    // new clip's buffer.
    if (clipOnVoice_ != clip_) {
        const int buffer = s->BufferOf(*clip_);
        if (buffer == AudioDevice::kNone) return false;
        s->Device().SetBuffer(voice_, buffer);
        s->Device().SetGain(voice_, HeardVolume());
        s->Device().SetLooping(voice_, loop_);
        clipOnVoice_ = clip_;
    }
    return true;
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Release(); }

AudioSystem* AudioSource::System() {
    if (!system_) {
        system_ = GetWorld().Get<AudioSystem>();
        if (!system_) return nullptr;
        voice_ = system_->AddSource(*this);
    }
    return system_;
}

void AudioSource::Release() {
    // OnDestroy and the destructor both come here; the second call finds system_ null and does
    // nothing.
    if (!system_) return;
    system_->RemoveSource(*this, voice_);
    system_ = nullptr;
    voice_ = AudioDevice::kNone;
    clipOnVoice_ = nullptr;
}

}  // namespace lf
