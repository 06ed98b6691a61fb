// Tests of the haptics facade: each kind reaches the device as its own rumble, None plays
// nothing, the last kind is kept, and a new engine starts with none.
#include "game/util/qf_vibrate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "tests/support/headless_game.h"

namespace {

// The test keeps its own tally of rumbles and, after each haptic, compares the device's last
// record, the facade's last kind and the plain lookup against the same row of the table. One row
// therefore pins both what RumbleOf returns and what really arrives.
TEST(QfVibrateTest, EachKindPlaysItsRumbleOnTheDevice) {
    lf::test::HeadlessGame game;
    EXPECT_EQ(QfVibrate::LastHaptic(), HapticTypes::None);
    EXPECT_EQ(QfVibrate::HapticCount(), 0u);

    // What the player feels: both motors' strengths and the length, kind by kind.
    struct Case {
        HapticTypes kind;
        float low;
        float high;
        uint32_t ms;
    } cases[] = {
        {HapticTypes::Selection, 0.00f, 0.30f, 20},    {HapticTypes::Success, 0.30f, 0.60f, 60},
        {HapticTypes::Warning, 0.50f, 0.50f, 80},      {HapticTypes::Failure, 0.80f, 0.40f, 120},
        {HapticTypes::LightImpact, 0.20f, 0.20f, 25},  {HapticTypes::MediumImpact, 0.45f, 0.45f, 35},
        {HapticTypes::HeavyImpact, 0.80f, 0.80f, 50},  {HapticTypes::RigidImpact, 0.30f, 1.00f, 20},
        {HapticTypes::SoftImpact, 0.60f, 0.10f, 45},
    };
    // Selection must leave the device's count at 1, Success at 2, and the ninth kind at 9, so a
    // haptic that plays twice or not at all fails at its own row.
    int played = 0;
    for (const Case& c : cases) {
        const std::string_view kind = lf::EnumName(c.kind);
        QfVibrate::Haptic(c.kind);
        ++played;
        const lf::RumbleRecord& got = game.Backend().LastRumble();
        EXPECT_EQ(got.count, played) << kind << ": expected one rumble on the device per haptic, got " << got.count
                                     << " after " << played;
        EXPECT_FLOAT_EQ(got.lowStrength, c.low) << kind << ": low-frequency motor";
        EXPECT_FLOAT_EQ(got.highStrength, c.high) << kind << ": high-frequency motor";
        EXPECT_EQ(got.durationMs, c.ms) << kind << ": expected " << c.ms << " ms, got " << got.durationMs;
        EXPECT_EQ(QfVibrate::LastHaptic(), c.kind) << kind;

        // The lookup is checked apart from the device, so a failure tells a wrong table entry from
        // a right one sent wrongly.
        HapticRumble rumble = QfVibrate::RumbleOf(c.kind);
        EXPECT_FLOAT_EQ(rumble.low, c.low) << "RumbleOf(" << kind << ")";
        EXPECT_FLOAT_EQ(rumble.high, c.high) << "RumbleOf(" << kind << ")";
        EXPECT_EQ(rumble.durationMs, c.ms) << "RumbleOf(" << kind << ")";
    }

    QfVibrate::Haptic(HapticTypes::None);
    EXPECT_EQ(game.Backend().LastRumble().count, played) << "expected None to play nothing on the device";
    // The engine keeps its own record, so a request with zero strengths would show here even if
    // the device's count stayed the same.
    EXPECT_EQ(game.Eng().GetHaptics().Last().count, static_cast<uint64_t>(played))
        << "expected None to ask the engine for nothing";
    EXPECT_EQ(QfVibrate::LastHaptic(), HapticTypes::None);
    // Nine kinds and then None make 10 here, while the device and the engine stay at 9.
    EXPECT_EQ(QfVibrate::HapticCount(), static_cast<uint64_t>(played) + 1) << "expected None counted as played";
    HapticRumble none = QfVibrate::RumbleOf(HapticTypes::None);
    EXPECT_TRUE(none.low == 0 && none.high == 0 && none.durationMs == 0)
        << "expected no rumble for None, got " << none.low << ", " << none.high << ", " << none.durationMs << " ms";
}

// The inner scope ends the first engine before the second begins. Failure is left as its last
// haptic on purpose, so state that outlived the engine would show up.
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
