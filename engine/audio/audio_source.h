// Plays a clip at its object: play (from the start, or on from a pause), pause, un-pause, stop,
// volume, looping, and one-shots of any clip that overlap it and one another (on the audio
// system's spare voices). Its time is where its clip is being heard, in seconds. A source plays
// only while enabled on an active object; disabling it stops it. It reaches the run's audio
// system through its world. It is heard at its volume times the volume of its group (music or
// effects, the player's settings).
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/mix_group.h"
#include "engine/object/component.h"

namespace lf {

class AudioSystem;

class AudioSource : public Component {
public:
    ~AudioSource() override;

    // Data: "clip" (a sound file's asset path), "loop", "volume" (0 to 1), "group" ("effects",
    // the default, or "music").
    template <class S>
    static void Settings(S& s) {
        s("clip", &AudioSource::clip_);
        s("loop", &AudioSource::loop_);
        s("volume", &AudioSource::volume_);
        s("group", &AudioSource::group_);
    }

    const AudioClip* Clip() const { return clip_; }
    // A new clip stops the one playing.
    void SetClip(const AudioClip* clip);
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // 0 to 1
    MixGroup Group() const { return group_; }
    void SetGroup(MixGroup group);
    // What the device plays it at: its volume times its group's (its volume alone in a run
    // without sound).
    float HeardVolume() const;
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);

    // The clip from its start (a paused clip goes on from where it was paused).
    void Play();
    void Pause();
    // Goes on after Pause; does nothing to a clip that is not paused.
    void UnPause();
    // Stops the clip and this source's one-shots; the next Play starts from the beginning.
    void Stop();
    // Plays `clip` once at volume × `volumeScale`, over whatever this source is playing.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

    // Whether the source's own clip is playing (its one-shots do not count).
    bool IsPlaying() const { return State() == VoiceState::Playing; }
    bool IsPaused() const { return State() == VoiceState::Paused; }
    VoiceState State() const;
    // Where the clip is being heard, in seconds from its start (0 when stopped).
    double Time() const;

    // --- used by AudioSystem
    int Voice() const { return voice_; }
    // Gets the voice ready to play the clip (voice, buffer, gain, looping); false when there is
    // nothing to play.
    bool PrepareToPlay();
    // Gives the device the source's gain again (its group's volume changed).
    void ApplyGain();

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSystem* System();
    void Release();

    const AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    bool loop_ = false;
    MixGroup group_ = MixGroup::Effects;
    AudioSystem* system_ = nullptr;  // set with the voice
    int voice_ = AudioDevice::kNone;
    const AudioClip* clipOnVoice_ = nullptr;
};

}  // namespace lf
