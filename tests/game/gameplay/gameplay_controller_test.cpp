// Tests of a run on the stage: the count-down, the release of notes, the tail and the win, the
// pause, a Story chapter, and the stage clock's sync to the heard music.
#include "game/gameplay/gameplay_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/audio/play_clock.h"
#include "engine/audio/timekeeping_audio_device.h"
#include "game/audio/audio_assistant.h"
#include "game/core/context.h"
#include "game/core/event_global_manager.h"
#include "game/screens/popup_pause.h"
#include "game/screens/popup_start.h"
#include "engine/ui/text_graphic.h"
#include "game/ui/gui_manager.h"
#include "tests/game/gameplay/play_fixture.h"

namespace {

using lf::test::ChartSection;
using lf::test::PlayFixture;

// The newest sound is last. The list is returned by value, so a size or list taken earlier does
// not change as more sounds play.
std::vector<TYPE_SOUND> Shots() { return AudioAssistant::ShotsPlayed(); }

TEST(GameplayControllerTest, CountDownShowsFourStepsASecondApartThenStartsTheClockAndLaterTheTracks) {
    PlayFixture f;
    f.StartFree(1);
    // Sounds from before the run may already be listed, so the test counts from here.
    const size_t before = Shots().size();
    f.Frames(lf::test::FramesFor(1.0));
    ASSERT_EQ(Shots().size(), before + 1);
    EXPECT_EQ(Shots().back(), TYPE_SOUND::THREE);
    auto* start = static_cast<PopupStart*>(GUIManager::Instance()->GetPanel(UI_PANEL::PopupStart));
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->Object().ActiveSelf());
    EXPECT_EQ(start->img->sprite, start->lsSprite[0]) << "expected the picture of step 0 (three)";
    // A picture stays for 0.5 s, which is 30 frames, and one more frame sees it closed. The 29
    // that follow make up the 60 to the next step.
    f.Frames(31);
    EXPECT_FALSE(start->Object().ActiveSelf()) << "expected each picture to close after 0.5 s";
    f.Frames(29);
    EXPECT_EQ(Shots().back(), TYPE_SOUND::TWO);
    f.Frames(60);
    EXPECT_EQ(Shots().back(), TYPE_SOUND::ONE);
    EXPECT_FALSE(Context::Current().isPlaying) << "expected no play before the last step";
    f.Frames(60);
    EXPECT_EQ(Shots().back(), TYPE_SOUND::GO);
    EXPECT_EQ(start->img->sprite, start->lsSprite[3]) << "expected the last picture (go)";
    EXPECT_TRUE(Context::Current().isPlaying);
    EXPECT_TRUE(f.Controller().enable);
    AudioAssistant* audio = AudioAssistant::instance();
    EXPECT_FALSE(audio->songMusic()->IsPlaying()) << "expected the tracks to wait 2 / speed seconds";
    f.Frames(60);  // timeDelay is 1 s at speed 2
    EXPECT_TRUE(audio->songMusic()->IsPlaying());
    EXPECT_TRUE(audio->voiceMusic()->IsPlaying());
}

TEST(GameplayControllerTest, NotesOfOneTimeComeOutOnConsecutiveFramesEachAtTheHeightOfItsTime) {
    // A chord of three at 1 s, an empty section, then a note on a random lane.
    PlayFixture f({{ChartSection{true, {{1.0, 0, 0}, {1.0, 1, 0}, {1.0, 2, 0}}}, ChartSection{true, {}},
                    ChartSection{true, {{1.5, 6, 0}}}}});
    f.StartFree(1);
    f.RunCountDown();
    // Steps frame by frame to catch the first release. The limit turns a note that never comes
    // into a failed check below and not an endless loop.
    for (int i = 0; i < 70 && f.NotesOut().empty(); ++i) f.Frames(1);  // the clock reaches 1.0
    ASSERT_EQ(f.NotesOut().size(), 1u);
    f.Frames(1);
    ASSERT_EQ(f.NotesOut().size(), 2u);
    f.Frames(1);
    std::vector<ObjectMove*> notes = f.NotesOut();
    ASSERT_EQ(notes.size(), 3u) << "expected one note per frame";
    // Each started where a note of time 1.0 is by now: all three at one height.
    for (ObjectMove* n : notes) {
        EXPECT_NEAR(n->GetTransform().Position().y, notes.back()->GetTransform().Position().y, 1e-4)
            << "expected the late notes to start lower, on their beat";
    }
    // A note is at 4 when the clock reaches its time and falls 7.5 units a second. Two frames
    // later, 0.033 s, it is at about 3.75; a note simply started at 4 on its own frame would be
    // higher than the first of the chord.
    const float expectedY = 4.0f - 7.5f * (f.Controller().time - 1.0f);
    EXPECT_NEAR(notes[0]->GetTransform().Position().y, expectedY, 1e-3);
    const int32_t indexBefore = f.Controller().index;
    f.Frames(1);
    EXPECT_EQ(f.Controller().index, indexBefore + 1) << "expected the empty section to cost one frame";
    EXPECT_EQ(f.NotesOut().size(), 3u) << "expected the empty section to release nothing";
    // Half a second takes the clock from just over 1.0 to just over 1.5, past the time of the last
    // note.
    f.Frames(30);
    notes = f.NotesOut();
    ASSERT_EQ(notes.size(), 4u);
    const float x = notes.back()->GetTransform().Position().x;
    // The lanes are 0.75 apart and lie evenly about 0. The lane drawn is random, so the test
    // accepts each of the four but nothing between them.
    const bool onALane = std::abs(x + 1.125f) < 1e-4 || std::abs(x + 0.375f) < 1e-4 || std::abs(x - 0.375f) < 1e-4 ||
                         std::abs(x - 1.125f) < 1e-4;
    EXPECT_TRUE(onALane) << "expected the random lane to be one of the four, got x " << x;
}

TEST(GameplayControllerTest, TheWinComesFiveSecondsAfterTheLastReleaseAndAPauseHoldsIt) {
    PlayFixture f;
    f.StartFree(1);
    f.RunCountDown();
    f.Frames(62);  // the note at 1 s is out, then the next frame finds all released
    ASSERT_FALSE(f.Controller().enable);
    ASSERT_TRUE(f.Controller().IsWinPending());
    f.Frames(120);
    f.Screen().ButtonPause();
    f.Frames(600);  // ten seconds under the pause popup
    EXPECT_EQ(f.TopScreen(), "PlayScreen") << "expected the paused tail to hold the win";
    static_cast<PopupPause*>(GUIManager::Instance()->GetPanel(UI_PANEL::PopupPause))->ButtonResume();
    // The 120 frames before the pause and these 178 make 298, just short of the 300 in five
    // seconds; the four after them go past it. Had the 600 frames under the popup counted, the win
    // would have come long ago.
    f.Frames(178);
    EXPECT_EQ(f.TopScreen(), "PlayScreen");
    f.Frames(4);
    EXPECT_EQ(f.TopScreen(), "WinScreen") << "expected the win 5 s of play after the last release";
}

TEST(GameplayControllerTest, LeavingTheRunCancelsItsPendingWinAndContinue) {
    struct Case {
        const char* name;
        bool restart;
    };
    // Both ways out of the pause popup must drop the win: the menu, where no run follows, and the
    // restart, where a new run begins on the same stage.
    for (const Case c : {Case{"main menu", false}, Case{"restart", true}}) {
        SCOPED_TRACE(c.name);
        PlayFixture f;
        f.StartFree(1);
        f.RunCountDown();
        f.Frames(62);
        ASSERT_TRUE(f.Controller().IsWinPending());
        f.Screen().ButtonPause();
        auto* popup = static_cast<PopupPause*>(GUIManager::Instance()->GetPanel(UI_PANEL::PopupPause));
        if (c.restart) popup->ButtonRestart();
        else popup->ButtonMainMenu();
        // Just over the five seconds the old win had to wait. After a restart the new run cannot
        // win in that time: its count-down takes four seconds, its note comes one second later,
        // and its own five seconds start only then.
        f.Frames(60 * 5 + 10);
        EXPECT_NE(f.TopScreen(), "WinScreen") << "expected an abandoned run never to win";
        // A continue left waiting by a loss ends with the run too.
        EventGlobalManager::Instance()->OnContinue.Dispatch();
        EventGlobalManager::Instance()->OnEndPlay.Dispatch(false);
        // Two seconds, well beyond the wait of about one second that a continue has before play
        // goes on.
        f.Frames(120);
        EXPECT_FALSE(f.Controller().enable) << "expected no continue after leaving";
    }
}

TEST(GameplayControllerTest, ACountDownEndingUnderThePausePopupLeavesTheRunPausedUntilResume) {
    PlayFixture f;
    f.StartFree(1);
    // A second and a half, which is in the middle of the four-second count-down.
    f.Frames(90);
    f.Screen().ButtonPause();
    // Long enough for the rest of the count-down to end under the popup, and for tracks and note
    // to follow if nothing held them.
    f.Frames(60 * 6);
    EXPECT_FALSE(Context::Current().isPlaying) << "expected the run to stay paused";
    AudioAssistant* audio = AudioAssistant::instance();
    EXPECT_FALSE(audio->songMusic()->IsPlaying()) << "expected no song under the popup";
    EXPECT_TRUE(f.NotesOut().empty());
    static_cast<PopupPause*>(GUIManager::Instance()->GetPanel(UI_PANEL::PopupPause))->ButtonResume();
    EXPECT_TRUE(Context::Current().isPlaying);
    // At speed 2 the tracks wait one second after play begins, and the chart's first note is due
    // at 1 s as well, so one frame beyond a second shows both.
    f.Frames(61);
    EXPECT_TRUE(audio->songMusic()->IsPlaying()) << "expected the held start to run its second after resume";
    EXPECT_EQ(f.NotesOut().size(), 1u);
}

TEST(GameplayControllerTest, AStoryChapterChainsEachSongOnceEveryNoteOfTheOneBeforeIsCaughtOrMissed) {
    // Only sections marked true belong to the player: one note in the first song, two in the
    // second and one in the third make the 4 expected below. The opponent's note at 1.2 s is not
    // counted, yet the first song still has to wait for it.
    PlayFixture f({{ChartSection{true, {{1.0, 0, 0}}}, ChartSection{false, {{1.2, 1, 0}}}},
                   {ChartSection{true, {{0.5, 1, 0}, {0.7, 2, 0}}}},
                   {ChartSection{true, {{0.5, 3, 0}}}}});
    f.StartStory(1);
    EXPECT_EQ(f.Screen().maxMove, 4) << "expected the player notes of all three songs";
    f.CatcherTo(2.5f);  // away from every lane: the player's notes are missed
    f.RunCountDown();
    const size_t shots = Shots().size();
    AudioAssistant* audio = AudioAssistant::instance();
    const lf::AudioClip* firstInstrumental = audio->songMusic()->Clip();
    f.Frames(90);  // every note of the first song is out by 1.2 s
    EXPECT_EQ(f.Controller().indexSong, 0) << "expected the first song to go on while its notes fall";
    // The opponent's last note passes the line as it is heard, at 2.2 s; the player's is missed
    // below the miss line at about 2.13 s.
    int frames = 90;
    // Holds the song position heard on the last frame before the chain. If the tracks were swapped
    // while the first song still counted as current, the clip no longer matches and -1 is kept, so
    // the check against 1.2 fails.
    double heardBefore = 0;
    // `frames` goes on from the 90 already run, so it measures the time since the count-down
    // ended. The limit ends the loop if the chain never comes.
    while (f.Controller().indexSong == 0 && frames < 400) {
        heardBefore = audio->songMusic()->Clip() == firstInstrumental ? audio->songMusic()->Time() : -1;
        f.Frames(1);
        ++frames;
    }
    ASSERT_EQ(f.Controller().indexSong, 1) << "expected the second song";
    EXPECT_EQ(f.Controller().NotesInFlight(), 0) << "expected no note of the first song left";
    EXPECT_GE(heardBefore, 1.2) << "expected the first song's last beat heard before its tracks were replaced, got "
                                << heardBefore;
    // The last beat is at 1.2 s of the song and the tracks start one second after the clock, so it
    // is heard at 2.2 s, or frame 132. The allowance of 0.05 s is three frames.
    EXPECT_NEAR(frames / 60.0, 2.2, 0.05) << "expected the chain as the last note passes, got " << frames / 60.0;
    EXPECT_FALSE(f.Screen().isUseEnemy2) << "avatars 4 then 4: the same opponent";
    while (f.Controller().indexSong == 1 && frames < 800) {
        f.Frames(1);
        ++frames;
    }
    EXPECT_EQ(f.Controller().indexSong, 2);
    EXPECT_TRUE(f.Screen().isUseEnemy2) << "avatars 4 then 7: the second figure takes over";
    EXPECT_EQ(Shots().size(), shots) << "expected no count-down between songs";
}

TEST(GameplayControllerTest, AStalledDeviceBringsTheNotesBackOnTheBeatWithinAFewFrames) {
    PlayFixture f({{ChartSection{true, {{3.0, 0, 0}, {3.5, 1, 0}, {4.0, 2, 0}}}}});
    f.StartFree(1);
    f.RunCountDown();
    f.Frames(60 * 2);  // the tracks play from clock 1.0
    AudioAssistant* audio = AudioAssistant::instance();
    ASSERT_TRUE(audio->songMusic()->IsPlaying());
    // The chart clock runs ahead of the tracks by timeDelay: with the clock at 2.0 the song is at
    // 1.0.
    EXPECT_NEAR(audio->songMusic()->Time() + f.Controller().timeDelay, f.Controller().time, 1e-4)
        << "expected the headless clock and the tracks in step";
    f.Frames(60);  // the first note is out
    lf::TimeKeepingAudioDevice* device = f.Game().Eng().GetWorld().Get<lf::AudioSystem>()->TimeKeeper();
    ASSERT_NE(device, nullptr);
    // Puts the device 0.1 s out of step with the frames. Uncorrected, that would set the notes 0.1
    // * 7.5 = 0.75 units off the beat, far beyond the 0.02 allowed below.
    device->Jump(0.1);
    f.Frames(3);
    const double heard = audio->songMusic()->Time();
    EXPECT_NEAR(f.Controller().time, heard + f.Controller().timeDelay, 1e-3)
        << "expected the chart clock at the heard music again";
    for (ObjectMove* n : f.NotesOut()) {
        // A note of time t is at 4 - 7.5 (clock - t): on the beat of the heard music.
        const double y = n->GetTransform().Position().y;
        // The three notes lie in different lanes, so the lane tells which time a note belongs to.
        const double t = (n->type == 0 ? 3.0 : n->type == 1 ? 3.5 : 4.0);
        EXPECT_NEAR(y, 4.0 - 7.5 * (heard + f.Controller().timeDelay - t), 0.02) << "lane " << n->type;
    }
}

TEST(GameplayControllerTest, TheClockFollowsTheMusicUntilTheLastNoteIsCaughtOrMissedNotJustReleased) {
    PlayFixture f({{ChartSection{true, {{3.0, 0, 0}}}}});
    f.StartFree(1);
    f.CatcherTo(2.5f);  // away: the note is missed
    f.RunCountDown();
    // `enable` goes off once everything is released, but the note is still falling then. This is
    // the stretch in which the clock must go on following the music.
    f.Frames(60 * 3 + 2);  // the last (only) note is out and falling
    ASSERT_EQ(f.NotesOut().size(), 1u);
    ASSERT_FALSE(f.Controller().enable) << "expected every note released";
    lf::PlayClock& play = f.Game().Eng().Play();
    EXPECT_TRUE(play.Following()) << "expected the clock to follow while the last note falls";
    AudioAssistant* audio = AudioAssistant::instance();
    f.Game().Eng().Audio().TimeKeeper()->Jump(0.1);
    // A single frame has to be enough here: the falling note is checked against the heard time
    // straight after it.
    f.Frames(1);
    const double heard = audio->songMusic()->Time();
    const double y = f.NotesOut()[0]->GetTransform().Position().y;
    EXPECT_NEAR(y, 4.0 - 7.5 * (heard + f.Controller().timeDelay - 3.0), 0.02)
        << "expected the falling note back on the heard beat";
    // A note is missed about 1.13 s after its time, which is some 68 frames; with the three
    // already run these 70 go past that.
    f.Frames(70);  // missed below the miss line
    EXPECT_TRUE(f.NotesOut().empty());
    EXPECT_FALSE(play.Following()) << "expected frame time alone once the last note is settled";
}

}  // namespace

namespace {

TEST(GameplayControllerTest, AContinueEndingUnderThePausePopupWaitsForResume) {
    // The only note is at 30 s, so the run cannot release its last note and end by itself while
    // the test is at work.
    PlayFixture f({{ChartSection{true, {{30.0, 0, 0}}}}});
    f.StartFree(1);
    f.RunCountDown();
    f.Frames(120);
    EventGlobalManager::Instance()->OnEndPlay.Dispatch(true);  // a loss
    f.Frames(30);

    EventGlobalManager::Instance()->OnContinue.Dispatch();
    f.Screen().ButtonPause();
    // Twice the wait of about one second that the continue needs, so it would have ended if the
    // popup did not hold it.
    f.Frames(120);
    EXPECT_FALSE(Context::Current().isPlaying) << "expected the continue held under the pause popup";
    EXPECT_FALSE(AudioAssistant::instance()->songMusic()->IsPlaying());
    static_cast<PopupPause*>(GUIManager::Instance()->GetPanel(UI_PANEL::PopupPause))->ButtonResume();
    // Half of the second that the continue waits; the 31 frames after the check complete it with
    // one to spare. Music already playing here would mean that the wait had run on under the
    // popup.
    f.Frames(30);
    EXPECT_FALSE(AudioAssistant::instance()->songMusic()->IsPlaying())
        << "expected the rest of the continue's wait first: music before the notes would be out of step";
    f.Frames(31);
    EXPECT_TRUE(Context::Current().isPlaying);
    EXPECT_TRUE(f.Controller().enable);
    EXPECT_TRUE(AudioAssistant::instance()->songMusic()->IsPlaying()) << "expected the tracks to go on at resume";
}

TEST(GameplayControllerTest, TheHintFollowsTheFingerAndALiftDuringThePauseIsStillSeen) {
    PlayFixture f({{ChartSection{true, {{30.0, 0, 0}}}}});
    f.StartFree(1);
    f.Frames(60);
    f.CatcherTo(0.5f);  // a finger held through the end of the count-down
    f.RunCountDown();
    // The hint is shown and hidden through the alpha of its text, so that is what the test reads.
    lf::TextGraphic* hint = f.Controller().objTut->txt.Get();
    EXPECT_EQ(hint->color.a, 0.0f) << "expected the hint hidden while the finger is down";
    f.Screen().ButtonPause();
    f.Game().Eng().PushEvent({lf::PlatformEvent::Kind::PointerUp, {0, 0}});
    // The event is only queued above; these frames let the game take it in while the popup is
    // still open.
    f.Frames(2);
    static_cast<PopupPause*>(GUIManager::Instance()->GetPanel(UI_PANEL::PopupPause))->ButtonResume();
    // Checked with no frame in between, so the lift must be known by the time ButtonResume returns
    // and not only on the next frame.
    EXPECT_FALSE(f.Controller().isMouseDown) << "expected the lift under the popup to count";
    // One and a half seconds are 90 frames, with two to spare for the end of the fade.
    f.Frames(60 + 30 + 2);
    EXPECT_NEAR(hint->color.a, 1.0f, 1e-4) << "expected the hint faded in 1.5 s after the lift";
}

TEST(GameplayControllerTest, EndingPlayTurnsTheHoldEffectsOff) {
    PlayFixture f({{ChartSection{true, {{30.0, 0, 0}}}}});
    f.StartFree(1);
    f.RunCountDown();
    EventGlobalManager::Instance()->OnStartEffectBonus.Dispatch(2);
    // Makes sure that the effect is on first; otherwise the check after the end of play would pass
    // without anything having been turned off.
    ASSERT_TRUE(f.Controller().objEffectScore[2]->ActiveSelf());
    EventGlobalManager::Instance()->OnEndPlay.Dispatch(true);
    EXPECT_FALSE(f.Controller().objEffectScore[2]->ActiveSelf());
}

}  // namespace
