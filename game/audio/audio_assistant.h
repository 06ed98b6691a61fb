// The game's only player of sound. Drives the five audio sources of its object, in the order they
// were attached: the menu music (bgMusic, cross-faded between named tracks), the song's
// instrumental and vocal tracks (started, paused and resumed together in one device call), and
// two sources that alternate for sound effects, which a mixing window keeps from stacking.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "game/audio/audio_clip_manager.h"
#include "game/audio/type_sound.h"

class AudioAssistant : public lf::Component {
public:
    struct MusicTrack {
        std::string name;
        const lf::AudioClip* track = nullptr;
    };

    static constexpr float mixBufferClearDelay = 0.05f;    // the mixing window, in task seconds
    static constexpr float timeUnScaleDentaTime = 0.02f;   // what the task counters add per frame
    static constexpr size_t kMixBufferCapacity = 32;

    // The live assistant of the run, or null (a destroyed one counts as none).
    static AudioAssistant* instance();
    // Plays one sound effect unless the same one already played in the current mixing window.
    static void Shot(TYPE_SOUND typeSound);
    // The effects Shot let through so far in this run, in order (for the driver's snapshot).
    static const std::vector<TYPE_SOUND>& ShotsPlayed();

    // Sets both tracks and starts them together from their beginning `delay` seconds of play time
    // after this call (a pause of play holds the wait); stops the menu music at once. A start
    // still waiting from an earlier call is cancelled.
    void PlayGame(const lf::AudioClip* clipSong, const lf::AudioClip* clipVoice, float delay);
    // Pauses both tracks in one call (a run that is lost keeps its place for a continue).
    void PauseGame();
    // Goes on with the paused tracks in one call (a stopped track stays stopped).
    void ResumeGame();
    // Stops both tracks and cancels a start still waiting.
    void StopGame();
    void PlaySong(const lf::AudioClip* clip, float delay);
    void PlayVoice(const lf::AudioClip* clip, float delay);

    void PlayBackgroundMusic();
    void StopBackgroundMusic();
    void Pause();
    void PlayAgain();
    void FadeOutMusic();
    void FadeInMusic();
    // Cross-fades the menu music to a track of that name (one at random when several share it).
    // An empty name, or one no track has, changes nothing.
    void PlayMusic(const std::string& trackName, float delay, float delayStartFadeOut);

    float musicVolume() const { return 0.85f; }
    const std::string& currentTrack() const { return currentTrack_; }
    // Whether a track start is waiting.
    bool IsGameStartPending() const { return startPending_; }

    lf::AudioSource* bgMusic() const { return bgMusic_.Get(); }
    lf::AudioSource* songMusic() const { return songMusic_.Get(); }
    lf::AudioSource* voiceMusic() const { return voiceMusic_.Get(); }
    lf::AudioSource* sfx() const { return sfx_.Get(); }
    lf::AudioSource* sfx2() const { return sfx2_.Get(); }

    const AudioClipManager* audioLibrary = nullptr;  // shared, set by the scene
    std::vector<MusicTrack> tracks;

    template <class S>
    static void Settings(S& s) {
        s("audioLibrary", &AudioAssistant::audioLibrary);
    }

protected:
    void OnEnable() override;

private:
    lf::Task MixBufferRoutine();
    lf::Task PlayGameDelay(double wait);
    // Puts `clip` on `source` and plays it, at once or after `delay` seconds (decoded now).
    void PlayClipOn(lf::AudioSource* source, const lf::AudioClip* clip, float delay);
    lf::Task PlayDelayed(lf::Ref<lf::AudioSource> source, float delay);
    lf::Task CrossFade(const lf::AudioClip* to, float delay, float delayStartFadeOut);

    // Decodes the clip of `source`; one that cannot be read (logged once by the audio system)
    // is taken off the source, so that it counts as no clip.
    void LoadOrDrop(lf::AudioSource* source);
    std::array<lf::AudioSource*, 2> Tracks() const { return {songMusic_.Get(), voiceMusic_.Get()}; }
    void StartGameTracks(double lateBy = 0);

    lf::Ref<lf::AudioSource> bgMusic_, songMusic_, voiceMusic_, sfx_, sfx2_;
    std::string currentTrack_;

    lf::TaskHandle startTask_;
    bool startPending_ = false;
    double startAt_ = 0;  // the play time the tracks start at
};
