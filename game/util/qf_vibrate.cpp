/*
 * Turns a haptic kind into a rumble through a table indexed by the enum's value and sends it to
 * the current world's haptics. Haptic records the kind and raises the count in the world's run
 * state before it looks up the rumble, so a request counts even where nothing plays. Without a
 * current world, requests are dropped and the readers give None and 0.
 */
#include "game/util/qf_vibrate.h"

#include <iterator>

#include "engine/input/haptics.h"
#include "engine/object/world.h"

namespace {

struct VibrateState {
    HapticTypes last = HapticTypes::None;
    uint64_t count = 0;
};

// What this run has asked for; nothing outside a run.
VibrateState State() {
    lf::World* world = lf::World::Current();
    return world ? world->State<VibrateState>() : VibrateState{};
}

// Rows must stand in the order of HapticTypes, since the enum value is the index; the assertion
// below checks their number, not their order.
constexpr HapticRumble kRumbles[] = {
    {0.00f, 0.30f, 20},   // Selection
    {0.30f, 0.60f, 60},   // Success
    {0.50f, 0.50f, 80},   // Warning
    {0.80f, 0.40f, 120},  // Failure
    {0.20f, 0.20f, 25},   // LightImpact
    {0.45f, 0.45f, 35},   // MediumImpact
    {0.80f, 0.80f, 50},   // HeavyImpact
    {0.30f, 1.00f, 20},   // RigidImpact
    {0.60f, 0.10f, 45},   // SoftImpact
};
static_assert(std::size(kRumbles) == static_cast<size_t>(HapticTypes::None), "one rumble per kind before None");

}  // namespace

HapticRumble QfVibrate::RumbleOf(HapticTypes type) {
    // A negative value wraps to a huge index, so the one bound check gives it, like None (9), the
    // zero rumble.
    auto index = static_cast<size_t>(type);
    return index < std::size(kRumbles) ? kRumbles[index] : HapticRumble{};
}

void QfVibrate::Haptic(HapticTypes type) {
    lf::World* world = lf::World::Current();
    if (!world) return;
    VibrateState& state = world->State<VibrateState>();
    state.last = type;
    ++state.count;
    HapticRumble rumble = RumbleOf(type);
    if (rumble.durationMs == 0) return;
    if (lf::Haptics* haptics = world->Get<lf::Haptics>()) haptics->Rumble(rumble.low, rumble.high, rumble.durationMs);
}

HapticTypes QfVibrate::LastHaptic() { return State().last; }

uint64_t QfVibrate::HapticCount() { return State().count; }
