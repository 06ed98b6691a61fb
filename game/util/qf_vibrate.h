// The game's haptics facade: one short rumble per haptic kind, on all game controllers (a
// phone build plays the same kinds on its vibration motor). The last kind played is kept
// for tests and the driver.
#pragma once
#include <cstdint>

#include "engine/json/enum_traits.h"

enum class HapticTypes : int32_t {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None,
};

template <>
struct lf::EnumTraits<HapticTypes> {
    static constexpr EnumEntry<HapticTypes> entries[] = {
        {"Selection", HapticTypes::Selection},       {"Success", HapticTypes::Success},
        {"Warning", HapticTypes::Warning},           {"Failure", HapticTypes::Failure},
        {"LightImpact", HapticTypes::LightImpact},   {"MediumImpact", HapticTypes::MediumImpact},
        {"HeavyImpact", HapticTypes::HeavyImpact},   {"RigidImpact", HapticTypes::RigidImpact},
        {"SoftImpact", HapticTypes::SoftImpact},     {"None", HapticTypes::None}};
};

// One rumble: strengths of the low- and high-frequency motors (0 to 1) and its length.
struct HapticRumble {
    float low = 0;
    float high = 0;
    uint32_t durationMs = 0;
};

// What each kind feels like:
//   kind           low   high   ms
//   Selection      0.00  0.30   20   a faint tick
//   Success        0.30  0.60   60
//   Warning        0.50  0.50   80
//   Failure        0.80  0.40  120   a long, heavy buzz (a missed note)
//   LightImpact    0.20  0.20   25
//   MediumImpact   0.45  0.45   35   a caught note
//   HeavyImpact    0.80  0.80   50
//   RigidImpact    0.30  1.00   20   short and sharp
//   SoftImpact     0.60  0.10   45   dull and round
//   None           -     -       -   plays nothing
class QfVibrate {
public:
    // Plays the kind's rumble through the current engine's haptics, on all controllers.
    // None is counted but plays nothing.
    static void Haptic(HapticTypes type);

    // The rumble of a kind (all zero for None).
    static HapticRumble RumbleOf(HapticTypes type);

    // The last kind played and how many were played, since this engine started (None, 0).
    static HapticTypes LastHaptic();
    static uint64_t HapticCount();
};
