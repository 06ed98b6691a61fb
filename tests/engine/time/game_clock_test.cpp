// The game clock: exact time in fixed 1/60 s frames however long the run, the time scale
// (0 stops game time, never real time), the cap on a long frame and the frame count.
#include "engine/time/game_clock.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/headless_game.h"

namespace {

using lf::GameClock;

TEST(GameClock, ThirtyHeadlessFramesAreExactlyHalfASecond) {
    lf::test::HeadlessGame game;
    game.RunFrames(30);
    EXPECT_EQ(game.Clock().TimeD(), 0.5) << "expected exactly 0.5 s after 30 frames";
    EXPECT_EQ(game.Clock().Time(), 0.5f);
    EXPECT_EQ(game.Clock().RealTimeD(), 0.5);
    EXPECT_EQ(game.Clock().FrameCount(), 30u);
    EXPECT_EQ(game.Clock().DeltaTime(), static_cast<float>(1.0 / 60.0));
    game.RunFor(1.0);
    EXPECT_EQ(game.Clock().FrameCount(), 90u) << "expected RunFor(1) to run 60 frames";
    EXPECT_EQ(game.Clock().TimeD(), 1.5);
}

TEST(GameClock, StaysExactOverALongRun) {
    // An hour of frames: the sum never drifts from frames / 60.
    GameClock clock;
    for (int64_t frame = 1; frame <= 60 * 60 * 60; ++frame) {
        clock.Advance(GameClock::kHeadlessStep);
        if (clock.TimeTicks() != frame * 1000 || clock.RealTimeTicks() != frame * 1000) {
            FAIL() << "after " << frame << " frames: expected " << frame * 1000 << " ticks, got game "
                   << clock.TimeTicks() << " and real " << clock.RealTimeTicks();
        }
    }
    EXPECT_EQ(clock.TimeD(), 3600.0);
}

TEST(GameClock, TimeScaleStopsAndSlowsGameTimeButNotRealTime) {
    lf::test::HeadlessGame game;
    game.RunFrames(6);
    game.Eng().Clock().SetTimeScale(0);
    game.RunFrames(60);
    EXPECT_EQ(game.Clock().TimeD(), 0.1) << "expected game time held at 0.1 s while the time scale is 0";
    EXPECT_EQ(game.Clock().DeltaTime(), 0.0f);
    EXPECT_EQ(game.Clock().RealTimeD(), 1.1) << "expected real time to go on";
    EXPECT_EQ(game.Clock().RealDeltaTime(), static_cast<float>(1.0 / 60.0));
    EXPECT_EQ(game.Clock().FrameCount(), 66u) << "expected frames counted while time is stopped";

    game.Eng().Clock().SetTimeScale(0.5f);
    game.RunFrames(60);
    EXPECT_DOUBLE_EQ(game.Clock().TimeD(), 0.6) << "expected half speed: 0.5 s of game time in 60 frames";

    game.Eng().Clock().SetTimeScale(-2);
    EXPECT_EQ(game.Clock().TimeScale(), 0.0f) << "expected a negative time scale taken as 0";
}

TEST(GameClock, ALongFrameIsCutForGameTimeOnly) {
    GameClock clock;
    clock.Advance(2.0);
    EXPECT_EQ(clock.DeltaTime(), 0.25f) << "expected the hitch cut to the longest accepted frame";
    EXPECT_EQ(clock.RealDeltaTime(), 2.0f);
    EXPECT_EQ(clock.TimeD(), 0.25);
    EXPECT_EQ(clock.RealTimeD(), 2.0);
    clock.Advance(-1);
    EXPECT_EQ(clock.RealTimeD(), 2.0) << "expected a negative step to count as none";
    EXPECT_EQ(clock.FrameCount(), 2u);
}

TEST(GameClock, UnevenStepsAddUpWithoutLosingFractionsOfATick) {
    GameClock clock;
    // 1/7 s is not a whole number of ticks; 7 such frames are exactly a second.
    for (int i = 0; i < 7 * 20; ++i) clock.Advance(1.0 / 7.0);
    EXPECT_EQ(clock.TimeTicks(), 20 * GameClock::kTicksPerSecond);
    EXPECT_EQ(clock.RealTimeTicks(), 20 * GameClock::kTicksPerSecond);
}

}  // namespace
