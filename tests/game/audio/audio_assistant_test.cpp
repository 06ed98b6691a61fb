// The audio assistant on the headless clock: the mixing window and the alternating effect
// sources, the song's two tracks started, paused and resumed in one device call, a waiting start
// cancelled or held by a pause of play, every run's tracks from their start, an unreadable clip,
// and the menu music's cross-fade.
#include "game/audio/audio_assistant.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/play_clock.h"
#include "engine/audio/timekeeping_audio_device.h"
#include "engine/log/log.h"
#include "tests/support/headless_game.h"
#include "tests/support/sound_files.h"

namespace {

using lf::AudioSource;
using lf::VoiceState;

// The length of one frame on the headless clock. Expected track times are written as frames times
// this.
constexpr double kFrame = 1.0 / 60.0;

std::string Name(VoiceState s) { return lf::VoiceStateName(s); }

// assets_ is declared before game_, so the folder is still there when the game is destroyed. The
// source and assistant pointers are borrowed from an object in the game.
class AudioAssistantTest : public ::testing::Test {
protected:
    AudioAssistantTest() {
        // 6 s is longer than any test plays a track, so none ends by itself. The effects last 0.2
        // s, or 12 frames, so one still sounds when its repeat comes 3 frames later.
        for (const char* clip : {"inst.wav", "voice.wav", "menu.wav", "menu2.wav"})
            lf::test::WriteTone(assets_.Path() / "audio" / clip, 6.0);
        for (const char* clip : {"touch.wav", "confirm.wav"}) lf::test::WriteTone(assets_.Path() / "audio" / clip, 0.2);
        std::ofstream(assets_.Path() / "audio/broken.wav") << "not a sound";
        game_ = std::make_unique<lf::test::HeadlessGame>(lf::test::HeadlessOptions{.assetsDir = assets_.Path()});

        library_.List().push_back({&Clip("touch.wav"), TYPE_SOUND::TOUCH});
        library_.List().push_back({&Clip("confirm.wav"), TYPE_SOUND::CONFIRM});
        // NONE has no clip, so a shot of it plays nothing. It is also what the library falls back
        // to for a sound it does not list.
        library_.List().push_back({nullptr, TYPE_SOUND::NONE});

        lf::GameObject* o = game_->CreateObject("AudioAssistant");
        // The order matters: the assistant takes the sources as menu music, instrumental, vocals
        // and the two effect sources, and the tests reach them by the same indexes 0 to 4.
        for (int i = 0; i < 5; ++i) o->AddComponent<AudioSource>();
        o->GetComponents<AudioSource>(sources_);
        sources_[0]->SetClip(&Clip("menu.wav"));
        sources_[0]->SetLoop(true);
        // The object is off while the assistant is added and given its library, so both are in
        // place when it is switched on.
        o->SetActive(false);
        assistant_ = o->AddComponent<AudioAssistant>();
        assistant_->audioLibrary = &library_;
        o->SetActive(true);
    }

    // Tests compare the addresses of clips, so asking twice for one name has to give the same
    // object.
    const lf::AudioClip& Clip(const std::string& name) {
        std::string error;
        const lf::AudioClip* clip = game_->Eng().GetAssets().Clip("audio/" + name, error);
        EXPECT_NE(clip, nullptr) << error;
        return *clip;
    }

    lf::TimeKeepingAudioDevice& Device() { return *game_->Eng().Audio().TimeKeeper(); }
    uint64_t Calls() { return Device().CallCount(); }
    // The device calls named `op` since call number `since`, with their voices.
    std::vector<lf::AudioCall> CallsSince(uint64_t since, const std::string& op) {
        std::vector<lf::AudioCall> out;
        const auto& calls = Device().Calls();
        // The start is counted back from the end, so it holds even if the list keeps fewer calls
        // than CallCount() has counted. With 12 calls kept, a count of 100 and since at 97, it
        // begins at index 12 - 3 = 9. No more calls may have been made since then than the list
        // keeps.
        for (size_t i = calls.size() - (Device().CallCount() - since); i < calls.size(); ++i)
            if (op == calls[i].op) out.push_back(calls[i]);
        return out;
    }
    // Voices carry the clip's name without its extension, so "touch" finds touch.wav. Each voice
    // counts by itself, which is how two overlapping plays of one sound give 2.
    int OneShotsPlaying(const std::string& clip) {
        int n = 0;
        for (const auto& v : Device().Voices()) n += v.clip == clip && v.state == VoiceState::Playing;
        return n;
    }

    lf::test::TempDir assets_;
    std::unique_ptr<lf::test::HeadlessGame> game_;
    AudioClipManager library_;
    std::vector<AudioSource*> sources_;
    AudioAssistant* assistant_ = nullptr;
};

// The states are compared by name so that a failure prints words. The tolerance of 1e-9 s is far
// below a frame, so a track that starts one frame early or late fails.
void ExpectAt(const AudioSource* s, VoiceState state, double time, const std::string& what) {
    ASSERT_NE(s, nullptr) << what << ": expected a source";
    EXPECT_EQ(Name(s->State()), Name(state)) << what << ": expected " << Name(state) << ", got " << Name(s->State());
    EXPECT_NEAR(s->Time(), time, 1e-9) << what << ": expected time " << time << ", got " << s->Time();
}

TEST_F(AudioAssistantTest, TheFiveSourcesAreTakenInTheOrderTheyWereAttached) {
    EXPECT_EQ(AudioAssistant::instance(), assistant_);
    const AudioSource* got[] = {assistant_->bgMusic(), assistant_->songMusic(), assistant_->voiceMusic(),
                                assistant_->sfx(), assistant_->sfx2()};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(got[i], sources_[i]) << "expected source " << i << " in place " << i;

    // A second assistant gives way to the first.
    lf::GameObject* other = game_->CreateObject("AnotherAssistant");
    // This object has no sources of its own. The frame that follows gives the newcomer the chance
    // to take over, and the first must still be the instance after it.
    other->AddComponent<AudioAssistant>();
    game_->RunFrames(1);
    EXPECT_EQ(AudioAssistant::instance(), assistant_);
}

TEST_F(AudioAssistantTest, TheMixingWindowDropsARepeatInsideItAndPlaysOneAfterIt) {
    // Fix the window's phase: the buffer is emptied on every third frame after start-up; run to
    // just after an emptying. Start-up was frame 0; it empties on frames 3, 6, 9 ...
    game_->RunFrames(3);
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);  // same frame
    AudioAssistant::Shot(TYPE_SOUND::NONE);
    AudioAssistant::Shot(TYPE_SOUND::CONFIRM);  // another sound is heard beside it
    EXPECT_EQ(OneShotsPlaying("touch"), 1) << "expected one touch in the frame";
    EXPECT_EQ(OneShotsPlaying("confirm"), 1) << "expected the confirm beside it";

    game_->RunFrames(1);
    // This is frame 4, and the buffer filled on frame 3 is not emptied before frame 6.
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);  // one frame later: still inside the window
    EXPECT_EQ(OneShotsPlaying("touch"), 1) << "expected a repeat inside the window dropped";

    // The window hangs on the emptying and not on the age of a sound: one first played on frame 5
    // could be repeated on frame 6.
    game_->RunFrames(2);  // the window is emptied
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    EXPECT_EQ(OneShotsPlaying("touch"), 2) << "expected a repeat after the window to play over the first";
}

TEST_F(AudioAssistantTest, EffectsAlternateBetweenTheTwoSourcesStartingWithTheSecond) {
    game_->RunFrames(3);
    const lf::AudioSystem& audio = game_->Eng().Audio();
    AudioAssistant::Shot(TYPE_SOUND::TOUCH);
    EXPECT_TRUE(audio.AnyOneShotPlaying(*sources_[4])) << "expected the first effect on sfx2";
    EXPECT_FALSE(audio.AnyOneShotPlaying(*sources_[3])) << "expected nothing on sfx yet";
    AudioAssistant::Shot(TYPE_SOUND::CONFIRM);
    EXPECT_TRUE(audio.AnyOneShotPlaying(*sources_[3])) << "expected the second effect on sfx";
    // Playing an effect as a one-shot leaves the source's own clip alone, so several can sound on
    // one source and IsPlaying() stays false.
    EXPECT_FALSE(sources_[3]->IsPlaying() || sources_[4]->IsPlaying()) << "expected one-shots, not the sources' own clips";
}

TEST_F(AudioAssistantTest, PlayGameStartsBothTracksInOneCallAfterItsWait) {
    sources_[0]->Play();
    game_->RunFrames(1);
    // The count is taken before PlayGame, so a track started too early, even inside the call
    // itself, would be found.
    const uint64_t before = Calls();
    assistant_->PlayGame(&Clip("inst.wav"), &Clip("voice.wav"), 0.5f);
    EXPECT_FALSE(sources_[0]->IsPlaying()) << "expected the menu music stopped at once";
    // The wait of 0.5 s is 30 frames: 29 must pass in silence and the next one brings the start.
    game_->RunFrames(29);
    EXPECT_TRUE(CallsSince(before, "play").empty()) << "expected no track started before the wait ends";
    game_->RunFrames(1);
    auto plays = CallsSince(before, "play");
    ASSERT_EQ(plays.size(), 1u) << "expected one play call, got " << plays.size();
    // One call for both voices gives them the same starting moment; two calls could set the vocals
    // off against the instrumental.
    EXPECT_EQ(plays[0].voiceCount, 2) << "expected both tracks in the call, got " << plays[0].voiceCount;
    game_->RunFrames(10);
    ExpectAt(assistant_->songMusic(), VoiceState::Playing, 10 * kFrame, "instrumental");
    ExpectAt(assistant_->voiceMusic(), VoiceState::Playing, 10 * kFrame, "vocals");
}

TEST_F(AudioAssistantTest, PauseThenResumeGoesOnWithBothTracksFromWhereTheyWere) {
    // With a wait of 0 the tracks start inside the call, so after 20 frames they stand at exactly
    // 20 frames.
    assistant_->PlayGame(&Clip("inst.wav"), &Clip("voice.wav"), 0);
    game_->RunFrames(20);
    uint64_t before = Calls();
    assistant_->PauseGame();
    auto pauses = CallsSince(before, "pause");
    ASSERT_EQ(pauses.size(), 1u) << "expected one pause call, got " << pauses.size();
    EXPECT_EQ(pauses[0].voiceCount, 2) << "expected both tracks paused in one call";
    // The 30 frames of the pause must not count: the tracks stay at 20, and the 10 frames after
    // the resume bring them to 30.
    game_->RunFrames(30);
    ExpectAt(assistant_->songMusic(), VoiceState::Paused, 20 * kFrame, "instrumental paused");

    before = Calls();
    assistant_->ResumeGame();
    auto plays = CallsSince(before, "play");
    ASSERT_EQ(plays.size(), 1u) << "expected one play call, got " << plays.size();
    EXPECT_EQ(plays[0].voiceCount, 2) << "expected both tracks resumed in one call";
    game_->RunFrames(10);
    ExpectAt(assistant_->songMusic(), VoiceState::Playing, 30 * kFrame, "instrumental resumed");
    ExpectAt(assistant_->voiceMusic(), VoiceState::Playing, 30 * kFrame, "vocals resumed");
}

TEST_F(AudioAssistantTest, EveryStartOfARunStartsItsTracksFromTheirBeginning) {
    // A lost run leaves its tracks paused 1 s in; the next run of the same song starts them over.
    assistant_->PlayGame(&Clip("inst.wav"), &Clip("voice.wav"), 0);
    game_->RunFrames(60);
    assistant_->PauseGame();
    // No StopGame comes between, so PlayGame itself has to rewind tracks that are only paused.
    assistant_->PlayGame(&Clip("inst.wav"), &Clip("voice.wav"), 0.5f);
    game_->RunFrames(30);
    // 30 frames went by in the wait, so the tracks stand at 6 frames. Had they gone on from the
    // pause they would be at 66.
    game_->RunFrames(6);
    ExpectAt(assistant_->songMusic(), VoiceState::Playing, 6 * kFrame, "instrumental of the new run");
    ExpectAt(assistant_->voiceMusic(), VoiceState::Playing, 6 * kFrame, "vocals of the new run");
}

TEST_F(AudioAssistantTest, ResumeLeavesAStoppedTrackStopped) {
    assistant_->PlayGame(&Clip("inst.wav"), &Clip("voice.wav"), 0);
    game_->RunFrames(5);
    assistant_->StopGame();
    // A resume is for paused tracks only. A stopped one stays at time 0, so a late resume cannot
    // bring back the music of a run that has ended.
    assistant_->ResumeGame();
    game_->RunFrames(5);
    ExpectAt(assistant_->songMusic(), VoiceState::Stopped, 0, "instrumental after stop and resume");
    ExpectAt(assistant_->voiceMusic(), VoiceState::Stopped, 0, "vocals after stop and resume");
}

TEST_F(AudioAssistantTest, AWaitingStartIsCancelledByStopOrANewPlayAndHeldByAPauseOfPlay) {
    // Stop cancels it.
    uint64_t before = Calls();
    assistant_->PlayGame(&Clip("inst.wav"), &Clip("voice.wav"), 0.5f);
    game_->RunFrames(10);
    assistant_->StopGame();
    // Twice the wait, so a start that was only put off would also be seen.
    game_->RunFrames(60);
    EXPECT_TRUE(CallsSince(before, "play").empty()) << "expected a stopped start never to play";
    EXPECT_FALSE(assistant_->IsGameStartPending());

    // A new PlayGame replaces it: one start only, on the new wait.
    before = Calls();
    assistant_->PlayGame(&Clip("inst.wav"), &Clip("voice.wav"), 0.5f);
    game_->RunFrames(10);
    assistant_->PlayGame(&Clip("inst.wav"), nullptr, 0.5f);
    // The second start comes 30 frames into these 60, which leaves the instrumental at 30 frames.
    // The first, had it survived, would have come after 20 and left it at 40.
    game_->RunFrames(60);
    auto plays = CallsSince(before, "play");
    ASSERT_EQ(plays.size(), 1u) << "expected one start, got " << plays.size();
    EXPECT_EQ(plays[0].voiceCount, 1) << "expected the instrumental alone (no vocal clip)";
    ExpectAt(assistant_->songMusic(), VoiceState::Playing, 30 * kFrame, "instrumental of the second call");
    assistant_->StopGame();

    // A pause of play holds what is left of the wait; its resume goes on with it.
    lf::PlayClock& play = game_->Eng().Play();
    before = Calls();
    assistant_->PlayGame(&Clip("inst.wav"), &Clip("voice.wav"), 0.5f);
    game_->RunFrames(10);
    play.Pause();
    // Far longer than the whole wait, so the start can only be missing because the pause holds it.
    // 10 of its 30 frames are spent and 20 are left.
    game_->RunFrames(60);
    EXPECT_TRUE(CallsSince(before, "play").empty()) << "expected no start while paused";
    play.Resume();
    game_->RunFrames(19);
    EXPECT_TRUE(CallsSince(before, "play").empty()) << "expected the start to wait the 20 frames left";
    game_->RunFrames(1);
    EXPECT_EQ(CallsSince(before, "play").size(), 1u) << "expected the start after the rest of the wait";
}

TEST_F(AudioAssistantTest, AnUnreadableClipCountsAsNoClipWithOneWarningNamingIt) {
    lf::LogCapture log;
    const uint64_t before = Calls();
    // 0.1 s is 6 frames, just what is run next, so any extra delay caused by the broken clip would
    // leave the list of plays empty.
    assistant_->PlayGame(&Clip("inst.wav"), &Clip("broken.wav"), 0.1f);
    game_->RunFrames(6);
    EXPECT_EQ(log.Count(lf::LogLevel::Warning), 1u) << "expected one warning, got:\n" << log.Dump();
    EXPECT_TRUE(log.ContainsText("broken")) << "expected the warning to name the clip, got:\n" << log.Dump();
    auto plays = CallsSince(before, "play");
    ASSERT_EQ(plays.size(), 1u) << "expected the start not to wait for the broken clip, got " << plays.size();
    EXPECT_EQ(plays[0].voiceCount, 1) << "expected the instrumental alone";
    EXPECT_EQ(assistant_->voiceMusic()->Clip(), nullptr) << "expected the broken clip taken off the vocal track";
}

TEST_F(AudioAssistantTest, PlayMusicFadesOutThenInOnTheNamedTrack) {
    assistant_->tracks.push_back({"calm", &Clip("menu2.wav")});
    // 0.85 is the full level of the menu music: the fade-out is scaled by it and the fade-in ends
    // on it.
    sources_[0]->SetVolume(0.85f);
    sources_[0]->Play();
    assistant_->PlayMusic("", 1, 0);
    EXPECT_EQ(assistant_->currentTrack(), "") << "expected an empty name to change nothing";
    assistant_->PlayMusic("nothing by that name", 1, 0);
    EXPECT_EQ(sources_[0]->Clip(), &Clip("menu.wav")) << "expected an unknown name to keep the music";

    // A fade of 0.1 s: 5 frames down from 0.085, then the new clip after 0.1 s, 5 frames up.
    assistant_->PlayMusic("calm", 0.1f, 0.1f);
    EXPECT_EQ(assistant_->currentTrack(), "calm");
    EXPECT_NEAR(sources_[0]->Volume(), 0.1f * 0.85f, 1e-5) << "expected the fade-out to start at delay x 0.85";
    // Each frame takes 0.02 x 0.85 = 0.017 off. After 2 frames 0.06 x 0.85 = 0.051 is left, and
    // after 5 nothing, which is when the clip is changed.
    game_->RunFrames(2);
    EXPECT_NEAR(sources_[0]->Volume(), 0.06f * 0.85f, 1e-5) << "expected the volume lowered 0.017 a frame";
    game_->RunFrames(3);
    EXPECT_EQ(sources_[0]->Clip(), &Clip("menu2.wav")) << "expected the new clip once faded out";
    // The wait of 0.1 s is 6 frames, so the new clip has only just started here and its volume is
    // still near the bottom.
    game_->RunFrames(6);
    EXPECT_TRUE(sources_[0]->IsPlaying()) << "expected the new clip to start after its wait";
    EXPECT_LT(sources_[0]->Volume(), 0.085f) << "expected the fade-in under way, got volume " << sources_[0]->Volume();
    game_->RunFrames(10);
    EXPECT_NEAR(sources_[0]->Volume(), 0.85f, 1e-6) << "expected full volume at the end, got " << sources_[0]->Volume();
}

TEST_F(AudioAssistantTest, ACrossFadeWithoutMenuMusicSkipsTheFadeOut) {
    assistant_->tracks.push_back({"calm", &Clip("menu2.wav")});
    // With no clip there is nothing to fade, so the new one is in place before any frame has run.
    sources_[0]->SetClip(nullptr);
    assistant_->PlayMusic("calm", 0.1f, 0.1f);
    EXPECT_EQ(sources_[0]->Clip(), &Clip("menu2.wav")) << "expected the new clip set at once";
    // Only the wait of 6 frames is left. The clip is still silent after 5, and the 2 frames below
    // go one past its start.
    game_->RunFrames(5);
    EXPECT_FALSE(sources_[0]->IsPlaying()) << "expected the start to wait delayStartFadeOut";
    game_->RunFrames(2);
    EXPECT_TRUE(sources_[0]->IsPlaying()) << "expected the new clip playing after its wait";
}

TEST(AudioClipManagerTest, LooksUpThroughItsCacheAndFallsBackToNone) {
    lf::AudioClip touch{"a/touch.wav", "touch"}, none{"a/none.wav", "none"}, second{"a/second.wav", "second"};
    AudioClipManager library;
    // TOUCH is listed twice on purpose: the first entry wins now, and the second can only be found
    // once the first is erased and the cache rebuilt.
    library.List() = {{&touch, TYPE_SOUND::TOUCH}, {&none, TYPE_SOUND::NONE}, {&second, TYPE_SOUND::TOUCH}};
    EXPECT_FALSE(library.HasCache());
    // This first lookup builds the cache from the whole list. Later changes to the list go
    // unnoticed until ResetCache(), so code that edits the list has to call it.
    EXPECT_EQ(library.GetAudio(TYPE_SOUND::TOUCH), &touch) << "expected the first entry of a sound listed twice";
    EXPECT_EQ(library.GetAudio(TYPE_SOUND::WIN), &none) << "expected a missing sound to fall back to NONE";
    library.List().erase(library.List().begin());
    EXPECT_EQ(library.GetAudio(TYPE_SOUND::TOUCH), &touch) << "expected the cache to keep what it was built from";
    library.ResetCache();
    EXPECT_EQ(library.GetAudio(TYPE_SOUND::TOUCH), &second) << "expected a reset to rebuild on the next lookup";

    // A library with an empty list has nothing to fall back to, so callers of GetAudio must be
    // ready for null.
    AudioClipManager noFallback;
    EXPECT_EQ(noFallback.GetAudio(TYPE_SOUND::TOUCH), nullptr) << "expected no clip without a NONE entry";
}

}  // namespace
