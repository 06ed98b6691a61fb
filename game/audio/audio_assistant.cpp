#include "game/audio/audio_assistant.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/audio/play_clock.h"
#include "engine/math/random.h"
#include "engine/object/world.h"
#include "engine/time/game_clock.h"

namespace {

// What the assistant keeps for the whole run, whichever object carries it.
struct AssistantState {
    lf::Ref<AudioAssistant> instance;
    std::vector<TYPE_SOUND> mixBuffer = [] {
        std::vector<TYPE_SOUND> v;
        v.reserve(AudioAssistant::kMixBufferCapacity);
        return v;
    }();
    bool isUseSfx1 = false;
    std::vector<TYPE_SOUND> played;  // every effect that got past the mixing window, in order
};

AssistantState* StateOfRun() {
    lf::World* world = lf::World::Current();
    return world ? &world->State<AssistantState>() : nullptr;
}

}  // namespace

const std::vector<TYPE_SOUND>& AudioAssistant::ShotsPlayed() {
    static const std::vector<TYPE_SOUND> none;
    AssistantState* s = StateOfRun();
    return s ? s->played : none;
}

AudioAssistant* AudioAssistant::instance() {
    AssistantState* s = StateOfRun();
    return s ? s->instance.Get() : nullptr;
}

void AudioAssistant::OnEnable() {
    AssistantState& s = GetWorld().State<AssistantState>();
    if (!s.instance) {
        s.instance = this;
    } else if (s.instance.Get() != this) {
        GetWorld().Destroy(&Object());  // removed at the end of the frame; it starts no work
        return;
    }

    std::vector<lf::AudioSource*> sources;
    Object().GetComponents<lf::AudioSource>(sources);
    auto at = [&sources](size_t i) { return i < sources.size() ? sources[i] : nullptr; };
    bgMusic_ = at(0);
    songMusic_ = at(1);
    voiceMusic_ = at(2);
    sfx_ = at(3);
    sfx2_ = at(4);
    // The player's music volume is the menu music's and the song's; the rest are effects.
    for (lf::AudioSource* music : {bgMusic_.Get(), songMusic_.Get(), voiceMusic_.Get()})
        if (music) music->SetGroup(lf::MixGroup::Music);
    // The song's tracks pause and go on with play.
    if (lf::PlayClock* play = GetWorld().Get<lf::PlayClock>()) {
        play->HoldWithPlay(songMusic_.Get());
        play->HoldWithPlay(voiceMusic_.Get());
    }

    // Disabling ended every task of ours, a waiting track start with them.
    startPending_ = false;
    StartTask(MixBufferRoutine());
}

// --- sound effects

void AudioAssistant::Shot(TYPE_SOUND typeSound) {
    AssistantState* s = StateOfRun();
    if (!s || typeSound == TYPE_SOUND::NONE) return;
    auto& buffer = s->mixBuffer;
    if (std::find(buffer.begin(), buffer.end(), typeSound) != buffer.end()) return;
    buffer.push_back(typeSound);  // blocks the id for the window even when nothing plays
    s->played.push_back(typeSound);

    AudioAssistant* self = instance();
    if (!self || !self->sfx_ || !self->audioLibrary) return;
    const lf::AudioClip* clip = self->audioLibrary->GetAudio(typeSound);
    if (!clip) return;
    lf::AudioSource* source = s->isUseSfx1 ? self->sfx_.Get() : self->sfx2_.Get();
    s->isUseSfx1 = !s->isUseSfx1;
    if (source) source->PlayOneShot(*clip);
}

lf::Task AudioAssistant::MixBufferRoutine() {
    float counter = 0;
    for (;;) {
        counter += timeUnScaleDentaTime;
        co_await NextFrame();
        if (counter >= mixBufferClearDelay) {
            if (AssistantState* s = StateOfRun()) s->mixBuffer.clear();
            counter = 0;
        }
    }
}

// --- the song's two tracks

void AudioAssistant::LoadOrDrop(lf::AudioSource* source) {
    if (!source || !source->Clip()) return;
    lf::AudioSystem* audio = GetWorld().Get<lf::AudioSystem>();
    if (!audio || !audio->Load(*source->Clip())) source->SetClip(nullptr);
}

void AudioAssistant::PlayGame(const lf::AudioClip* clipSong, const lf::AudioClip* clipVoice, float delay) {
    StopGame();  // every start of a run starts its tracks from the beginning
    if (songMusic_) songMusic_->SetClip(clipSong);
    if (voiceMusic_) voiceMusic_->SetClip(clipVoice);
    // The wait counts from now, however long the clips take to decode, on play time: a pause
    // holds it.
    startAt_ = Clock().PlayTimeD() + delay;
    startPending_ = true;
    startTask_ = StartTask(PlayGameDelay(delay));
    if (bgMusic_) bgMusic_->Stop();
}

lf::Task AudioAssistant::PlayGameDelay(double wait) {
    LoadOrDrop(songMusic_.Get());
    LoadOrDrop(voiceMusic_.Get());
    if (wait > 0) co_await WaitPlaytime(wait);
    // The frame came after the start was due: start that far into the tracks, so that they are
    // heard on their schedule (the chart clock counts from the same call).
    StartGameTracks(std::max(0.0, Clock().PlayTimeD() - startAt_));
}

void AudioAssistant::StartGameTracks(double lateBy) {
    startPending_ = false;
    startTask_ = {};
    lf::AudioSystem* audio = GetWorld().Get<lf::AudioSystem>();
    auto both = Tracks();
    if (audio) audio->PlayTogether(both, lateBy);
}

void AudioAssistant::PauseGame() {
    lf::AudioSystem* audio = GetWorld().Get<lf::AudioSystem>();
    std::array<lf::AudioSource*, 2> playing{};
    size_t n = 0;
    for (lf::AudioSource* s : Tracks())
        if (s && s->IsPlaying()) playing[n++] = s;
    if (audio && n > 0) audio->PauseTogether(std::span<lf::AudioSource* const>(playing.data(), n));
}

void AudioAssistant::ResumeGame() {
    lf::AudioSystem* audio = GetWorld().Get<lf::AudioSystem>();
    std::array<lf::AudioSource*, 2> paused{};
    size_t n = 0;
    for (lf::AudioSource* s : Tracks())
        if (s && s->IsPaused()) paused[n++] = s;
    if (audio && n > 0) audio->PlayTogether(std::span<lf::AudioSource* const>(paused.data(), n));
}

void AudioAssistant::StopGame() {
    if (startTask_) StopTask(startTask_);
    startTask_ = {};
    startPending_ = false;
    for (lf::AudioSource* s : Tracks())
        if (s) s->Stop();
}

void AudioAssistant::PlaySong(const lf::AudioClip* clip, float delay) {
    if (!songMusic_) return;
    PlayClipOn(songMusic_.Get(), clip, delay);
    if (bgMusic_) bgMusic_->Stop();
}

void AudioAssistant::PlayVoice(const lf::AudioClip* clip, float delay) {
    if (voiceMusic_) PlayClipOn(voiceMusic_.Get(), clip, delay);
}

void AudioAssistant::PlayClipOn(lf::AudioSource* source, const lf::AudioClip* clip, float delay) {
    source->SetClip(clip);
    LoadOrDrop(source);
    if (delay != 0) {
        StartTask(PlayDelayed(source, delay));
    } else {
        source->Play();
    }
}

lf::Task AudioAssistant::PlayDelayed(lf::Ref<lf::AudioSource> source, float delay) {
    co_await Wait(delay);
    if (source) source->Play();
}

// --- the menu music

void AudioAssistant::PlayBackgroundMusic() {
    if (bgMusic_ && !bgMusic_->IsPlaying()) bgMusic_->Play();
}

void AudioAssistant::StopBackgroundMusic() {
    if (bgMusic_) bgMusic_->Stop();
}

void AudioAssistant::Pause() {
    if (bgMusic_) bgMusic_->Pause();
}

void AudioAssistant::PlayAgain() {
    if (bgMusic_) bgMusic_->UnPause();
}

void AudioAssistant::FadeOutMusic() {
    if (bgMusic_) bgMusic_->SetVolume(0.1f);
}

void AudioAssistant::FadeInMusic() {
    if (bgMusic_) bgMusic_->SetVolume(musicVolume());
}

void AudioAssistant::PlayMusic(const std::string& trackName, float delay, float delayStartFadeOut) {
    if (trackName.empty()) return;
    currentTrack_ = trackName;
    std::vector<const MusicTrack*> named;
    for (const MusicTrack& t : tracks)
        if (t.name == trackName) named.push_back(&t);
    if (named.empty()) return;  // no track of that name: the music stays as it is
    lf::World& world = GetWorld();
    lf::Random* random = world.Get<lf::Random>();
    if (!random) random = &world.State<lf::Random>();
    const MusicTrack* target = named[static_cast<size_t>(random->Range(0, static_cast<int>(named.size())))];
    AudioAssistant* live = instance();
    if (live) live->StartTask(live->CrossFade(target->track, delay, delayStartFadeOut));
}

lf::Task AudioAssistant::CrossFade(const lf::AudioClip* to, float delay, float delayStartFadeOut) {
    float countdown = delay;
    if (bgMusic_ && bgMusic_->Clip()) {
        while (countdown > 0) {
            if (bgMusic_) bgMusic_->SetVolume(std::clamp(countdown * musicVolume(), 0.0f, 1.0f));
            countdown -= timeUnScaleDentaTime;
            co_await NextFrame();
        }
    }
    if (!bgMusic_) co_return;
    bgMusic_->SetClip(to);
    if (!to) {
        bgMusic_->Stop();
        co_return;
    }
    co_await Wait(delayStartFadeOut);
    countdown = 0;
    if (!bgMusic_) co_return;
    if (!bgMusic_->IsPlaying()) bgMusic_->Play();
    while (countdown < delay) {
        if (bgMusic_) bgMusic_->SetVolume(std::clamp(countdown * musicVolume(), 0.0f, 1.0f));
        countdown += timeUnScaleDentaTime;
        co_await NextFrame();
    }
    if (bgMusic_) bgMusic_->SetVolume(musicVolume());
}
