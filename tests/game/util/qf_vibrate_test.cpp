// Tests of the haptics facade: each kind reaches the engine's haptics as its own rumble, the
// last kind is kept, and a new engine starts with none.
#include "game/util/qf_vibrate.h"

#include <gtest/gtest.h>

#include "tests/support/headless_game.h"

namespace {

TEST(QfVibrateTest, EachKindPlaysItsRumbleOnTheEngine) {
    lf::test::HeadlessGame game;
    EXPECT_EQ(QfVibrate::LastHaptic(), HapticTypes::None);
    EXPECT_EQ(QfVibrate::HapticCount(), 0u);
    uint64_t rumbles = 0;
    for (const auto& entry : lf::EnumTraits<HapticTypes>::entries) {
        if (entry.value == HapticTypes::None) continue;
        QfVibrate::Haptic(entry.value);
        ++rumbles;
        HapticRumble want = QfVibrate::RumbleOf(entry.value);
        const lf::HapticRequest& got = game.Eng().GetHaptics().Last();
        EXPECT_EQ(got.count, rumbles) << entry.name << ": expected one rumble per haptic";
        EXPECT_EQ(got.low, want.low) << entry.name;
        EXPECT_EQ(got.high, want.high) << entry.name;
        EXPECT_EQ(got.durationMs, want.durationMs) << entry.name;
        EXPECT_GT(want.durationMs, 0u) << entry.name << ": expected a rumble that can be felt";
        EXPECT_TRUE(want.low >= 0 && want.low <= 1 && want.high >= 0 && want.high <= 1 && want.low + want.high > 0)
            << entry.name << ": expected strengths in 0..1, got " << want.low << ", " << want.high;
        EXPECT_EQ(QfVibrate::LastHaptic(), entry.value) << entry.name;
        EXPECT_EQ(game.Backend().LastRumble().durationMs, want.durationMs) << entry.name << ": expected it on the device";
    }
    // The two kinds play uses feel different.
    EXPECT_NE(QfVibrate::RumbleOf(HapticTypes::MediumImpact).durationMs,
              QfVibrate::RumbleOf(HapticTypes::Failure).durationMs);

    QfVibrate::Haptic(HapticTypes::None);
    EXPECT_EQ(game.Eng().GetHaptics().Last().count, rumbles) << "expected None to play nothing";
    EXPECT_EQ(QfVibrate::LastHaptic(), HapticTypes::None);
    EXPECT_EQ(QfVibrate::HapticCount(), rumbles + 1);
}

TEST(QfVibrateTest, ANewEngineStartsWithNoHaptic) {
    {
        lf::test::HeadlessGame first;
        QfVibrate::Haptic(HapticTypes::Failure);
        ASSERT_EQ(QfVibrate::LastHaptic(), HapticTypes::Failure);
    }
    lf::test::HeadlessGame second;
    EXPECT_EQ(QfVibrate::LastHaptic(), HapticTypes::None);
    EXPECT_EQ(QfVibrate::HapticCount(), 0u);
}

}  // namespace
