// The settings on the real start-up: the fullscreen key switches the window anywhere (the
// back-end asked, the setting written at once, the popup following), a stored fullscreen is
// asked for at start-up, and the calibration times each tap against where the click track is
// heard and takes the median as the audio offset.
#include "game/screens/popup_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/play_clock.h"
#include "engine/ui/ui_system.h"
#include "game/audio/audio_assistant.h"
#include "game/core/settings_manager.h"
#include "tests/game/game_fixture.h"

namespace {

using Kind = lf::PlatformEvent::Kind;

void Start(lf::test::HeadlessGame& game) {
    std::string error;
    ASSERT_TRUE(lf::test::LoadStartupScene(game, error)) << error;
    ASSERT_TRUE(lf::test::RunStartup(game));
}

PopupSettings* OpenSettings(lf::test::HeadlessGame& game) {
    PopupSettings::Show();
    game.RunFor(0.5);  // its fade in
    return game.GetWorld().FindObjectOfType<PopupSettings>();
}

bool StoredFullscreen(const std::filesystem::path& dataDir) {
    const std::optional<std::string> stored = lf::test::StoredString(dataDir, "Settings");
    return stored && stored->find("\"Fullscreen\":true") != std::string::npos;
}

TEST(PopupSettingsTest, TheFullscreenKeySwitchesTheWindowAnywhereAndIsKept) {
    lf::test::TempDir data;
    {
        lf::test::HeadlessGame game({.dataDir = data.Path()});
        Start(game);
        EXPECT_EQ(game.Backend().FullscreenCalls().count, 0) << "expected a window in its own size left as it is";

        game.Eng().PushEvent({Kind::Fullscreen, {}});
        game.RunFrames(1);
        EXPECT_TRUE(game.Backend().FullscreenCalls().on) << "expected the key on the main menu to ask for fullscreen";
        EXPECT_EQ(game.Backend().FullscreenCalls().count, 1);
        EXPECT_TRUE(StoredFullscreen(data.Path())) << "expected the key's switch written at once";

        PopupSettings* popup = OpenSettings(game);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->txtFullscreen->GetText(), "Fullscreen: on");
        game.Eng().PushEvent({Kind::Fullscreen, {}});
        game.RunFrames(1);
        EXPECT_FALSE(game.Backend().FullscreenCalls().on) << "expected the key to work over the popup too";
        EXPECT_EQ(popup->txtFullscreen->GetText(), "Fullscreen: off") << "expected the popup to follow the key";
        EXPECT_FALSE(StoredFullscreen(data.Path()));

        popup->ButtonFullscreen();
        EXPECT_TRUE(game.Backend().FullscreenCalls().on) << "expected the popup's button to ask for fullscreen";
        EXPECT_EQ(game.Backend().FullscreenCalls().count, 3);
        popup->ButtonClose();
        game.RunFor(0.5);
        EXPECT_TRUE(StoredFullscreen(data.Path())) << "expected the settings written when the popup closed";
    }
    // A second start on the same data: the window is made fullscreen at once.
    lf::test::HeadlessGame again({.dataDir = data.Path()});
    Start(again);
    EXPECT_TRUE(again.Backend().FullscreenCalls().on) << "expected the stored fullscreen asked for at start-up";
    EXPECT_EQ(again.Backend().FullscreenCalls().count, 1);
}

TEST(PopupSettingsTest, TheCalibrationTakesTheMedianOfTheTapsTimedAgainstTheHeardClick) {
    lf::test::HeadlessGame game;
    Start(game);
    PopupSettings* popup = OpenSettings(game);
    ASSERT_NE(popup, nullptr);
    OffsetCalibration& calibration = *popup->calibration;
    lf::AudioSource& click = *calibration.clickSource;
    lf::UISystem& ui = game.Eng().UI();
    const lf::Vec2 pad = ui.CanvasToScreen(calibration.tapPad->Object().GetComponent<lf::RectTransform>()->WorldRect().Center());

    popup->ButtonCalibrate();
    game.RunFrames(1);
    ASSERT_TRUE(calibration.Running());
    ASSERT_TRUE(click.IsPlaying()) << "expected the click track to play";
    EXPECT_EQ(AudioAssistant::instance()->bgMusic()->State(), lf::VoiceState::Paused)
        << "expected the menu music held while the clicks play";

    // Sixteen taps, each after its beat by a whole number of frames: 50, 33, 67, 50 ms, ... (a
    // median of 50 ms). Every fourth is a touch of the pad, the others a key; a touch beside the
    // pad counts for nothing.
    const double lateMs[] = {50, 100.0 / 3, 200.0 / 3, 50};
    const double beat = ClickTrack::BeatSeconds();
    for (int i = 0; i < OffsetCalibration::kTaps; ++i) {
        const double at = (i + 1) * beat + lateMs[i % 4] / 1000;
        // The tap is read in the frame after it is given: the track is a frame further on then.
        while (click.Time() + 1.0 / 60 < at - 1e-6) game.RunFrames(1);
        if (i == 5) {
            game.Eng().PushEvent({Kind::PointerDown, {pad.x - 450, pad.y}});
            game.RunFrames(1);
            game.Eng().PushEvent({Kind::PointerUp, {pad.x - 450, pad.y}});
            game.RunFrames(1);
            EXPECT_EQ(calibration.Taps().Count(), i) << "expected a touch beside the pad not to count";
            continue;
        }
        if (i % 4 == 3) game.Eng().PushEvent({Kind::PointerDown, pad});
        else game.Eng().PushEvent({Kind::Key, {}});
        game.RunFrames(1);
        if (i % 4 == 3) {
            game.Eng().PushEvent({Kind::PointerUp, pad});
            game.RunFrames(1);
        }
        const int n = calibration.Taps().Count();
        ASSERT_GT(n, 0);
        EXPECT_NEAR(calibration.Taps().OffsetMs(n - 1), lateMs[i % 4], 1e-3)
            << "tap " << i << ": expected " << lateMs[i % 4] << " ms after the beat, got " << calibration.Taps().OffsetMs(n - 1);
    }
    // The sixth beat went by without a tap: one more makes sixteen.
    const double last = (OffsetCalibration::kTaps + 1) * beat + 0.05;
    while (click.Time() + 1.0 / 60 < last - 1e-6) game.RunFrames(1);
    game.Eng().PushEvent({Kind::Key, {}});
    game.RunFrames(1);

    ASSERT_TRUE(calibration.HasResult()) << "expected a result after sixteen taps";
    EXPECT_FALSE(calibration.Running());
    EXPECT_EQ(calibration.ResultMs(), 50) << "expected the median, 50 ms, got " << calibration.ResultMs();
    EXPECT_EQ(SettingsManager::Instance()->Data().AudioOffsetMs, 50) << "expected the result taken as the offset";
    EXPECT_NEAR(game.Eng().Play().AudioOffset(), 0.05, 1e-9) << "expected the song clock given the offset";
    EXPECT_EQ(popup->txtOffset->GetText(), "+50 ms");
    EXPECT_FALSE(click.IsPlaying()) << "expected the clicks to stop";
    EXPECT_EQ(AudioAssistant::instance()->bgMusic()->State(), lf::VoiceState::Playing)
        << "expected the menu music to go on";
    int dots = 0;
    for (lf::Transform* child : calibration.plot->Object().GetTransform().Children())
        if (child->Object().Name().starts_with("dot") && child->Object().ActiveSelf()) ++dots;
    EXPECT_EQ(dots, OffsetCalibration::kTaps) << "expected a dot on the plot for every tap, got " << dots;
    EXPECT_TRUE(calibration.medianLine->Object().ActiveSelf()) << "expected the median drawn across the plot";
}

}  // namespace
