// Audio sources on the headless clock: the time-keeping device moves playing clips with the
// frames, pauses, resumes and stops them as a sound card would, starts sources of one call in
// the same frame, overlaps one-shots on spare voices, refuses a clip it cannot read (once, by
// name), and stands in when no sound device opens.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/timekeeping_audio_device.h"
#include "engine/log/log.h"
#include "tests/support/headless_game.h"
#include "tests/support/sound_files.h"

namespace {

namespace fs = std::filesystem;
using lf::AudioSource;
using lf::VoiceState;

// The headless clock steps by this much each frame, so the tests write expected times as frame
// counts: 30 frames are 0.5 s.
constexpr double kFrame = 1.0 / 60.0;

std::string Name(VoiceState s) { return lf::VoiceStateName(s); }

// A headless game whose assets folder holds a few tones.
class AudioSourceTest : public ::testing::Test {
protected:
    // The files are written before the game is built on their folder. The song tones last 4 s,
    // longer than any test plays them, while the blip's 0.5 s is exactly 30 frames, which the
    // end-of-clip and one-shot tests count on.
    AudioSourceTest() {
        lf::test::WriteTone(assets_.Path() / "audio/song_inst.wav", 4.0);
        lf::test::WriteTone(assets_.Path() / "audio/song_voice.ogg", 4.0, lf::test::SoundFormat::Ogg);
        lf::test::WriteTone(assets_.Path() / "audio/blip.wav", 0.5);
        // An ofstream makes no folders, so audio/ has to exist by now. The temporary closes at the
        // end of the statement, so the text is on disk before the game starts.
        std::ofstream(assets_.Path() / "audio/broken.ogg") << "not a sound";
        game_ = std::make_unique<lf::test::HeadlessGame>(lf::test::HeadlessOptions{.assetsDir = assets_.Path()});
    }

    // Finding a clip does not require its file to be readable as sound: broken.ogg is expected to
    // give a clip here too, and fails only once it is loaded.
    const lf::AudioClip& Clip(const std::string& path) {
        std::string error;
        const lf::AudioClip* clip = game_->Eng().GetAssets().Clip(path, error);
        EXPECT_NE(clip, nullptr) << error;
        return *clip;
    }

    // Each call makes an object and source of its own, so two sources can share one clip file and
    // still play independently.
    AudioSource& NewSource(const std::string& clip) {
        auto* source = game_->CreateObject(clip)->AddComponent<AudioSource>();
        source->SetClip(&Clip("audio/" + clip));
        return *source;
    }

    lf::TimeKeepingAudioDevice& Device() { return *game_->Eng().Audio().TimeKeeper(); }

    // Voices other than the sources' own playing `clip` (the one-shots).
    int PlayingVoicesOf(const std::string& clip) {
        int n = 0;
        // The test is on clip name and state alone, so a source's own voice would count as well if
        // it were playing that clip. The name has neither folder nor ending: "blip" for
        // audio/blip.wav. Paused voices are left out.
        for (const auto& v : Device().Voices()) n += v.clip == clip && v.state == VoiceState::Playing;
        return n;
    }

    // Declared before game_ and so destroyed after it: the folder outlives the game that reads
    // from it.
    lf::test::TempDir assets_;
    std::unique_ptr<lf::test::HeadlessGame> game_;
};

// States are compared by name so that a failure prints words. The small tolerance on the time
// allows for rounding when many steps of 1/60 s are added up.
void ExpectAt(const AudioSource& s, VoiceState state, double time, const char* when) {
    EXPECT_EQ(Name(s.State()), Name(state)) << when << ": expected " << Name(state) << ", got " << Name(s.State());
    EXPECT_NEAR(s.Time(), time, 1e-9) << when << ": expected time " << time << ", got " << s.Time();
}

TEST_F(AudioSourceTest, PlayPauseUnPauseStopMoveThePositionAsADeviceWould) {
    AudioSource& s = NewSource("song_inst.wav");
    s.UnPause();  // nothing is paused: no start
    game_->RunFrames(1);
    EXPECT_FALSE(s.IsPlaying()) << "expected UnPause of a source never played to leave it silent";

    s.Play();
    ExpectAt(s, VoiceState::Playing, 0, "just played");
    game_->RunFrames(30);
    ExpectAt(s, VoiceState::Playing, 30 * kFrame, "after 30 frames");

    s.Pause();
    game_->RunFrames(30);
    ExpectAt(s, VoiceState::Paused, 30 * kFrame, "30 frames paused");
    s.Pause();  // twice is once
    s.UnPause();
    game_->RunFrames(15);
    // The 30 paused frames add nothing: 30 + 15 frames give 0.75 s, not the 1.25 s that passed on
    // the clock.
    ExpectAt(s, VoiceState::Playing, 45 * kFrame, "15 frames after UnPause");

    s.Play();  // playing again restarts
    game_->RunFrames(6);
    ExpectAt(s, VoiceState::Playing, 6 * kFrame, "6 frames after Play while playing");

    s.Stop();
    ExpectAt(s, VoiceState::Stopped, 0, "stopped");
    s.UnPause();  // a stopped clip stays stopped
    game_->RunFrames(3);
    ExpectAt(s, VoiceState::Stopped, 0, "UnPause after Stop");
    s.Play();
    game_->RunFrames(3);
    ExpectAt(s, VoiceState::Playing, 3 * kFrame, "played again after Stop: from the start");
}

TEST_F(AudioSourceTest, AClipEndsOrLoopsAtItsEnd) {
    AudioSource& once = NewSource("blip.wav");
    AudioSource& looped = NewSource("blip.wav");
    looped.SetLoop(true);
    once.Play();
    looped.Play();
    // The checks fall at 29 and 31 frames, one on either side of the blip's end, because at
    // exactly 30 rounding could put the position before or after it. At 31 frames the looped
    // source has wrapped to 31/60 - 0.5, about 0.0167 s.
    game_->RunFrames(29);
    ExpectAt(once, VoiceState::Playing, 29 * kFrame, "just before the end");
    game_->RunFrames(2);
    ExpectAt(once, VoiceState::Stopped, 0, "past the end");
    ExpectAt(looped, VoiceState::Playing, 31 * kFrame - 0.5, "looped past the end");
}

TEST_F(AudioSourceTest, ADisabledSourceDoesNotPlayAndDisablingStopsIt) {
    AudioSource& s = NewSource("song_inst.wav");
    s.SetEnabled(false);
    s.Play();
    game_->RunFrames(2);
    EXPECT_FALSE(s.IsPlaying()) << "expected a disabled source to refuse Play";
    s.SetEnabled(true);
    s.Play();
    game_->RunFrames(2);
    // Here the object is deactivated rather than the component disabled, and the state is read
    // with no frame in between, so the stop has to take effect at once.
    s.Object().SetActive(false);
    ExpectAt(s, VoiceState::Stopped, 0, "object deactivated");
}

TEST_F(AudioSourceTest, SourcesStartedInOneCallKeepEqualPositionsEveryFrame) {
    AudioSource& inst = NewSource("song_inst.wav");
    AudioSource& voice = NewSource("song_voice.ogg");
    lf::AudioSystem& audio = game_->Eng().Audio();
    std::array<AudioSource*, 2> both{&inst, &voice};
    const uint64_t before = Device().CallCount();
    audio.PlayTogether(both);

    // The two voices go to the device in one call.
    int plays = 0;
    // Starts at the first call made since `before`, counting back from the end of the list, so it
    // holds even if the list no longer has the oldest calls. With 2 new calls and 7 entries it
    // starts at index 5.
    for (size_t i = Device().Calls().size() - (Device().CallCount() - before); i < Device().Calls().size(); ++i) {
        const lf::AudioCall& c = Device().Calls()[i];
        // Going through std::string compares the text of the operation, not its address.
        if (std::string(c.op) != "play") continue;
        ++plays;
        EXPECT_EQ(std::vector<int>(c.Voices().begin(), c.Voices().end()), (std::vector<int>{inst.Voice(), voice.Voice()}))
            << "expected both voices in one play";
    }
    EXPECT_EQ(plays, 1) << "expected 1 play call, got " << plays;

    for (int frame = 1; frame <= 120; ++frame) {
        game_->RunFrames(1);
        // Compared exactly, with no tolerance: voices started, paused, resumed and jumped together
        // must not drift even by rounding.
        ASSERT_EQ(inst.Time(), voice.Time()) << "frame " << frame << ": expected equal positions, got " << inst.Time()
                                             << " and " << voice.Time();
        if (frame == 60) audio.PauseTogether(both);
        if (frame == 90) audio.PlayTogether(both);  // resumes both
        if (frame == 100) Device().Jump(0.1);     // a stalled device catching up moves both
    }
    // The changes come after their frame's check, so frames 61 to 90 are the paused ones. That
    // leaves 90 frames, 1.5 s, plus the jump: 1.6 s. Had PlayTogether restarted the sources
    // instead of resuming them, they would stand at 0.6 s.
    ExpectAt(inst, VoiceState::Playing, 90 * kFrame + 0.1, "paused for 30 of 120 frames, then 0.1 s ahead");
}

TEST_F(AudioSourceTest, OneShotsOverlapTheClipAndOneAnother) {
    AudioSource& s = NewSource("song_inst.wav");
    s.SetVolume(0.5f);
    s.Play();
    const lf::AudioClip& blip = Clip("audio/blip.wav");
    s.PlayOneShot(blip, 0.5f);
    game_->RunFrames(10);
    s.PlayOneShot(blip);
    game_->RunFrames(1);
    EXPECT_EQ(PlayingVoicesOf("blip"), 2) << "expected two one-shots at once, got " << PlayingVoicesOf("blip");
    ExpectAt(s, VoiceState::Playing, 11 * kFrame, "the clip under the one-shots");
    // The source's volume of 0.5 gives 0.25 for the shot scaled by 0.5 and 0.5 for the one at the
    // default scale. The list follows the device's order of voices, so the first shot is expected
    // first.
    std::vector<float> gains;
    for (const auto& v : Device().Voices())
        if (v.clip == "blip") gains.push_back(Device().Gain(v.voice));
    EXPECT_EQ(gains, (std::vector<float>{0.25f, 0.5f})) << "expected volume x scale on each one-shot";

    s.Pause();
    game_->RunFrames(60);  // longer than a blip: paused one-shots wait
    s.UnPause();
    EXPECT_EQ(PlayingVoicesOf("blip"), 2) << "expected the paused one-shots to go on, got " << PlayingVoicesOf("blip");
    // Leaving out the pause, the first blip has now played 31 frames and is past its 30, while the
    // second, started 10 frames later, has played 21. The second still has time left, so its
    // silence below can only come from Stop.
    game_->RunFrames(20);
    EXPECT_EQ(PlayingVoicesOf("blip"), 1) << "expected the first one-shot over, got " << PlayingVoicesOf("blip");
    s.Stop();
    EXPECT_EQ(PlayingVoicesOf("blip"), 0) << "expected Stop to end the one-shots, got " << PlayingVoicesOf("blip");
}

TEST_F(AudioSourceTest, MoreOneShotsThanSpareVoicesReuseTheOldest) {
    // The source holds the blip itself but is never told to Play, so the voices counted at the end
    // are all one-shots.
    AudioSource& s = NewSource("blip.wav");
    const lf::AudioClip& blip = Clip("audio/blip.wav");
    // Shots start one frame apart. If the oldest gives way each time, the oldest one left has
    // played kSpareVoices frames at the end, so the final count needs that number to stay below
    // the blip's 30 frames.
    for (int i = 0; i < lf::AudioSystem::kSpareVoices + 3; ++i) {
        s.PlayOneShot(blip);
        game_->RunFrames(1);
    }
    EXPECT_EQ(PlayingVoicesOf("blip"), lf::AudioSystem::kSpareVoices)
        << "expected every spare voice busy, got " << PlayingVoicesOf("blip");
}

TEST_F(AudioSourceTest, AClipThatCannotBeReadIsRefusedByNameOnce) {
    // Capturing starts before the first attempt, so the single warning expected below covers the
    // Load, both Play calls and the one-shot, with frames run in between.
    lf::LogCapture log;
    AudioSource& s = NewSource("broken.ogg");
    std::string error;
    EXPECT_FALSE(game_->Eng().Audio().Load(*s.Clip(), error));
    EXPECT_NE(error.find("broken.ogg"), std::string::npos) << "expected the clip's file named, got: " << error;
    s.Play();
    s.PlayOneShot(*s.Clip());
    game_->RunFrames(2);
    s.Play();
    EXPECT_FALSE(s.IsPlaying()) << "expected the unreadable clip not to play";
    EXPECT_EQ(log.Count(lf::LogLevel::Warning), 1u) << "expected one warning, got:\n" << log.Dump();
    EXPECT_TRUE(log.ContainsText("broken")) << "expected the warning to name the clip, got:\n" << log.Dump();
}

// Builds the engine directly instead of using the fixture, so that it can supply its own way of
// opening the sound device.
TEST(AudioDeviceFallback, NoSoundDeviceWarnsOnceAndTheRunKeepsTimeSilently) {
    lf::test::TempDir data;
    lf::test::TempDir assets;
    lf::test::WriteTone(assets.Path() / "audio/tone.wav", 2.0);
    // The capture has to exist before the engine, whose constructor is where the device is asked
    // for and the warning is given.
    lf::LogCapture log;
    lf::EngineOptions options;
    options.assetsDir = assets.Path();
    options.dataDir = data.Path();
    int opened = 0;
    // A null device with the reason in `error` reports the failure. The counter shows that the
    // engine asks once and does not try again during construction.
    options.openAudio = [&](std::string& error) -> std::unique_ptr<lf::AudioDevice> {
        ++opened;
        error = "the test has no sound card";
        return nullptr;
    };
    lf::Engine engine(std::make_unique<lf::HeadlessBackend>(), options);
    EXPECT_EQ(opened, 1);
    ASSERT_NE(engine.Audio().TimeKeeper(), nullptr) << "expected the time-keeping device in place of the card";
    EXPECT_EQ(log.Count(lf::LogLevel::Warning), 1u) << "expected one warning, got:\n" << log.Dump();
    EXPECT_TRUE(log.ContainsText("the test has no sound card")) << "expected the reason, got:\n" << log.Dump();

    auto* source = engine.GetWorld().CreateObject("Music")->AddComponent<AudioSource>();
    std::string error;
    source->SetClip(engine.GetAssets().Clip("audio/tone.wav", error));
    source->Play();
    for (int i = 0; i < 30; ++i) engine.Frame();
    // 30 frames at 1/60 s: the position advances with the frames although nothing can be heard.
    EXPECT_NEAR(source->Time(), 0.5, 1e-9) << "expected 0.5 s played silently, got " << source->Time();
    EXPECT_FALSE(engine.QuitRequested()) << "expected the run to go on without sound";
    EXPECT_EQ(log.Count(lf::LogLevel::Warning), 1u) << "expected still one warning, got:\n" << log.Dump();
}

}  // namespace
