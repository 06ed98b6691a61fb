// The play clock on the headless engine: work on play time holds while play is paused (also when
// the pause comes in the very frame it falls due), the tracks held by a pause go on together and
// only those, the flag of play reads false while paused, and the song clock: following the heard
// track (a jump, a drift, the moment the frame is shown), frame time alone once it stops
// following, and nothing of the frame play is paused in; the tracks stand still with the game
// clock (a time scale of 0) and go on with it.
#include "engine/audio/play_clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/timekeeping_audio_device.h"
#include "engine/tween/tweens.h"
#include "tests/support/headless_game.h"
#include "tests/support/sound_files.h"

namespace {

using lf::AudioSource;
using lf::PlayClock;

constexpr double kFrame = 1.0 / 60.0;

// Runs a hook in its Update (a button or the back key pausing play in the middle of a frame).
class UpdateHook : public lf::Component {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

class PlayClockTest : public ::testing::Test {
protected:
    PlayClockTest() {
        lf::test::WriteTone(assets_.Path() / "audio/inst.wav", 6.0);
        lf::test::WriteTone(assets_.Path() / "audio/voice.wav", 6.0);
        game_ = std::make_unique<lf::test::HeadlessGame>(lf::test::HeadlessOptions{.assetsDir = assets_.Path()});
        owner_ = game_->CreateObject("Owner")->AddComponent<UpdateHook>();
    }

    PlayClock& Play() { return game_->Eng().Play(); }
    lf::TimeKeepingAudioDevice& Device() { return *game_->Eng().Audio().TimeKeeper(); }
    const lf::AudioClip& Clip(const std::string& name) {
        std::string error;
        const lf::AudioClip* clip = game_->Eng().GetAssets().Clip("audio/" + name, error);
        EXPECT_NE(clip, nullptr) << error;
        return *clip;
    }
    AudioSource& Track(const std::string& clip) {
        auto* s = game_->CreateObject(clip)->AddComponent<AudioSource>();
        s->SetClip(&Clip(clip));
        return *s;
    }
    size_t CallsNamed(const std::string& op, uint64_t since, int* voices = nullptr) {
        size_t n = 0;
        const auto& calls = Device().Calls();
        for (size_t i = calls.size() - (Device().CallCount() - since); i < calls.size(); ++i) {
            if (op != calls[i].op) continue;
            ++n;
            if (voices) *voices = calls[i].voiceCount;
        }
        return n;
    }

    lf::test::TempDir assets_;
    std::unique_ptr<lf::test::HeadlessGame> game_;
    UpdateHook* owner_ = nullptr;
};

TEST_F(PlayClockTest, WorkOnPlayTimeHoldsWhilePlayIsPausedAndGoesOnAfter) {
    struct Case {
        const char* name;
        std::function<void(UpdateHook&, bool& done)> start;
    };
    const Case cases[] = {
        {"task", [](UpdateHook& o, bool& done) {
             o.StartTask([](UpdateHook& self, bool& d) -> lf::Task {
                 co_await self.WaitPlaytime(0.5);
                 d = true;
             }(o, done));
         }},
        {"delayed call", [](UpdateHook& o, bool& done) {
             o.Invoke("Done", 0.5, [&done] { done = true; }, lf::TimeLine::Play);
         }},
        {"tween", [](UpdateHook& o, bool& done) {
             lf::Tween(o).Scale(o.Object(), 2.0f, 0.5f).SetUpdate(lf::TimeLine::Play).OnComplete([&done] { done = true; });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool done = false;
        c.start(*owner_, done);
        game_->RunFrames(10);
        Play().Pause();
        game_->RunFrames(60);
        EXPECT_FALSE(done) << "expected nothing on play time to end while play is paused";
        Play().Resume();
        game_->RunFrames(19);
        EXPECT_FALSE(done) << "expected the 20 frames left of the wait after the resume";
        game_->RunFrames(1);
        EXPECT_TRUE(done) << "expected the wait over 30 frames of play after it began";

        // Paused by an update in the very frame the wait falls due: it waits for the resume.
        done = false;
        c.start(*owner_, done);
        game_->RunFrames(29);
        owner_->onUpdate = [this] { Play().Pause(); };
        game_->RunFrames(1);
        owner_->onUpdate = nullptr;
        game_->RunFrames(5);
        EXPECT_FALSE(done) << "expected a pause in the frame it fell due to hold it";
        Play().Resume();
        game_->RunFrames(1);
        EXPECT_TRUE(done) << "expected it on the first frame of play after the resume";
        owner_->Object().GetTransform().SetLocalScale({1, 1, 1});
    }
}

TEST_F(PlayClockTest, APauseHoldsThePlayingTracksInOneCallAndTheResumeGoesOnWithThoseOnly) {
    AudioSource& inst = Track("inst.wav");
    AudioSource& voice = Track("voice.wav");
    AudioSource& other = Track("inst.wav");  // not a play track: untouched by the pause
    ASSERT_TRUE(Play().HoldWithPlay(&inst));
    ASSERT_TRUE(Play().HoldWithPlay(&voice));
    inst.Play();
    voice.Play();
    other.Play();
    game_->RunFrames(20);

    uint64_t since = Device().CallCount();
    Play().SetPlaying(true);
    Play().Pause();
    EXPECT_FALSE(Play().Playing()) << "expected play to read as not running while paused";
    int voices = 0;
    EXPECT_EQ(CallsNamed("pause", since, &voices), 1u) << "expected one pause call";
    EXPECT_EQ(voices, 2) << "expected both tracks in it, got " << voices;
    EXPECT_TRUE(other.IsPlaying()) << "expected a source that is no play track to play on";
    game_->RunFrames(30);
    EXPECT_NEAR(inst.Time(), 20 * kFrame, 1e-9);

    // A track stopped under the pause (the run left) stays stopped.
    voice.Stop();
    since = Device().CallCount();
    Play().Resume();
    EXPECT_TRUE(Play().Playing());
    EXPECT_EQ(CallsNamed("play", since, &voices), 1u) << "expected one play call";
    EXPECT_EQ(voices, 1) << "expected the instrumental alone, got " << voices;
    game_->RunFrames(10);
    EXPECT_NEAR(inst.Time(), 30 * kFrame, 1e-9) << "expected the instrumental from where it was paused";
    EXPECT_FALSE(voice.IsPlaying()) << "expected the stopped track to stay stopped";
}

TEST_F(PlayClockTest, TheTracksStopWithTheGameClockAndGoOnWithItUnlessPlayWasPausedMeanwhile) {
    AudioSource& inst = Track("inst.wav");
    AudioSource& voice = Track("voice.wav");
    ASSERT_TRUE(Play().HoldWithPlay(&inst));
    ASSERT_TRUE(Play().HoldWithPlay(&voice));
    Play().SetPlaying(true);
    inst.Play();
    voice.Play();
    game_->RunFrames(20);
    lf::GameClock& clock = game_->Eng().Clock();

    enum class Meanwhile { Nothing, PauseAndResume, Pause };  // what play does while the clock stands still
    struct Case {
        const char* name;
        Meanwhile meanwhile;
    };
    for (const Case c : {Case{"the clock alone", Meanwhile::Nothing}, Case{"a pause and its resume", Meanwhile::PauseAndResume},
                         Case{"a pause", Meanwhile::Pause}}) {
        SCOPED_TRACE(c.name);
        const double at = inst.Time();
        uint64_t since = Device().CallCount();
        clock.SetTimeScale(0);
        game_->RunFrames(1);
        int voices = 0;
        EXPECT_EQ(CallsNamed("pause", since, &voices), 1u) << "expected one pause call as the clock stops";
        EXPECT_EQ(voices, 2) << "expected both tracks in it, got " << voices;
        if (c.meanwhile != Meanwhile::Nothing) Play().Pause();
        game_->RunFrames(30);
        if (c.meanwhile == Meanwhile::PauseAndResume) Play().Resume();
        EXPECT_NEAR(inst.Time(), at, 1e-9) << "expected the tracks to stand still with the clock";
        EXPECT_TRUE(inst.IsPaused() && voice.IsPaused()) << "expected the tracks to wait for the clock";

        since = Device().CallCount();
        clock.SetTimeScale(1);
        game_->RunFrames(1);
        if (c.meanwhile == Meanwhile::Pause) {
            EXPECT_EQ(CallsNamed("play", since), 0u) << "expected the tracks held by the pause";
            EXPECT_TRUE(inst.IsPaused() && voice.IsPaused());
            since = Device().CallCount();
            Play().Resume();
        }
        EXPECT_EQ(CallsNamed("play", since, &voices), 1u) << "expected the two tracks to go on in one call";
        EXPECT_EQ(voices, 2);
        EXPECT_TRUE(inst.IsPlaying() && voice.IsPlaying());
    }
}

TEST_F(PlayClockTest, TheSongClockFollowsWhereTheTrackIsHeardWhenTheFrameIsShown) {
    AudioSource& inst = Track("inst.wav");
    Play().SetPlaying(true);
    Play().StartSong(&inst, inst.Clip(), 1.0);
    game_->RunFrames(60);
    EXPECT_NEAR(Play().SongTime(), 1.0, 1e-9) << "expected frame time alone before the track plays";
    inst.Play();
    game_->RunFrames(30);
    EXPECT_NEAR(Play().SongTime(), inst.Time() + 1.0, 1e-9) << "expected the clock and the heard track in step";

    // A stalled device: the clock jumps to it (more than two frames off) on the next frame.
    Device().Jump(0.1);
    game_->RunFrames(1);
    EXPECT_NEAR(Play().SongTime(), inst.Time() + 1.0, 1e-9) << "expected a snap to the heard track";

    // A small drift is closed a tenth a frame, never by going back.
    Device().Jump(-0.02);
    double last = Play().SongTime();
    for (int i = 0; i < 30; ++i) {
        game_->RunFrames(1);
        EXPECT_GE(Play().SongTime(), last) << "expected the clock never to go back";
        last = Play().SongTime();
    }
    EXPECT_NEAR(Play().SongTime(), inst.Time() + 1.0, 0.02 * 0.06) << "expected most of the drift closed";

    // Placed for the moment the frame is shown.
    game_->Backend().SetPresentDelay(0.012);
    game_->RunFrames(60);
    EXPECT_NEAR(Play().SongTime(), inst.Time() + 1.012, 1e-4) << "expected the clock 12 ms ahead of what is heard";
    game_->Backend().SetPresentDelay(0);

    // Once it stops following, frame time alone.
    Play().StopFollowing();
    const double before = Play().SongTime();
    Device().Jump(0.5);
    game_->RunFrames(6);
    EXPECT_NEAR(Play().SongTime(), before + 6 * kFrame, 1e-9) << "expected frame time alone after following ends";
}

TEST_F(PlayClockTest, TheAudioOffsetHoldsTheSongClockThatMuchBehindWhatTheDeviceSaysIsHeard) {
    AudioSource& inst = Track("inst.wav");
    Play().SetPlaying(true);
    Play().SetAudioOffset(0.1);
    Play().StartSong(&inst, inst.Clip(), 1.0);
    EXPECT_NEAR(Play().SongTime(), -0.1, 1e-9) << "expected the clock to start the offset below 0";
    game_->RunFrames(60);
    inst.Play();
    game_->RunFrames(30);
    EXPECT_NEAR(Play().SongTime(), inst.Time() + 1.0 - 0.1, 1e-9)
        << "expected the clock 100 ms behind the track's heard position plus the lead";

    // Changed in the middle of a song (from the pause menu): closed as any gap is, never backwards.
    Play().SetAudioOffset(-0.05);
    double last = Play().SongTime();
    for (int i = 0; i < 3; ++i) {
        game_->RunFrames(1);
        EXPECT_GE(Play().SongTime(), last) << "expected the clock never to go back";
        last = Play().SongTime();
    }
    EXPECT_NEAR(Play().SongTime(), inst.Time() + 1.0 + 0.05, 1e-9) << "expected the new offset taken by a snap";
    // A later offset: the clock cannot jump back, so it holds until the music is there.
    Play().SetAudioOffset(0.2);
    game_->RunFrames(2);
    EXPECT_NEAR(Play().SongTime(), last, 1e-9) << "expected the clock to hold, not to go back, for a later offset";
    game_->RunFrames(120);
    EXPECT_NEAR(Play().SongTime(), inst.Time() + 1.0 - 0.2, 1e-4) << "expected the clock on the later offset's target";
}

TEST_F(PlayClockTest, NothingMovesInTheFramePlayIsPausedInNorWhilePlayDoesNotRun) {
    Play().SetPlaying(true);
    Play().StartSong(nullptr, nullptr, 1.0);
    game_->RunFrames(10);
    const double before = Play().SongTime();
    float seen = -1;
    owner_->onUpdate = [&] {
        Play().Pause();
        seen = Play().SongAdvance();
    };
    game_->RunFrames(1);
    owner_->onUpdate = nullptr;
    EXPECT_EQ(seen, 0.0f) << "expected no advance in the frame of the pause";
    EXPECT_NEAR(Play().SongTime(), before, 1e-12) << "expected the frame's advance taken back";
    game_->RunFrames(10);
    Play().Resume();
    Play().SetPlaying(false);
    game_->RunFrames(10);
    EXPECT_NEAR(Play().SongTime(), before, 1e-12) << "expected the clock to stand while play does not run";
}

TEST(PlayClockNudge, SnapsBeyondTwoFramesClosesATenthOtherwiseAndNeverGoesBack) {
    struct Case {
        const char* name;
        double time, dt, target, expected;
    };
    const double f = 1.0 / 60.0;
    const Case cases[] = {
        {"in step", 1.0, f, 1.0 + f, f},
        {"10 ms behind", 1.0, f, 1.0 + f + 0.010, f + 0.001},
        {"10 ms ahead", 1.0, f, 1.0 + f - 0.010, f - 0.001},
        {"40 ms behind: a snap", 1.0, f, 1.0 + f + 0.040, f + 0.040},
        {"a device far behind: stands still", 1.0, f, 0.5, 0.0},
        {"two half frames close as much as one frame", 1.0, f / 2, 1.0 + f / 2 + 0.010,
         f / 2 + 0.010 * (1 - std::sqrt(0.9))},
    };
    for (const Case& c : cases) {
        const double got = PlayClock::Nudged(c.time, c.dt, true, c.target);
        EXPECT_NEAR(got, c.expected, 1e-9) << c.name << ": expected " << c.expected << ", got " << got;
    }
    EXPECT_NEAR(PlayClock::Nudged(1.0, f, false, 99), f, 1e-12) << "expected the frame alone without a target";
}

}  // namespace
