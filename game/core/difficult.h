// The three difficulties. Their member names are shown to the player and written into
// analytics event names, so they are spelled exactly so.
#pragma once
#include <cstdint>

#include "engine/json/enum_traits.h"
#include "engine/math/vec.h"

enum class Difficult : int32_t { EASY = 0, NORMAL = 1, HARD = 2 };

template <>
struct lf::EnumTraits<Difficult> {
    static constexpr EnumEntry<Difficult> entries[] = {
        {"EASY", Difficult::EASY}, {"NORMAL", Difficult::NORMAL}, {"HARD", Difficult::HARD}};
};

// The difficulty `by` steps from `d`, wrapping around (left of EASY is HARD).
inline Difficult StepDifficult(Difficult d, int by) {
    return static_cast<Difficult>(((static_cast<int>(d) + by) % 3 + 3) % 3);
}

// The colour a difficulty's name is shown in, the same on every screen, so that the choice shows
// at a glance: green, yellow, red.
inline lf::Color DifficultColor(Difficult d) {
    switch (d) {
        case Difficult::EASY: return {0.45f, 0.95f, 0.6f, 1};
        case Difficult::NORMAL: return {1.0f, 0.85f, 0.35f, 1};
        case Difficult::HARD: return {1.0f, 0.45f, 0.5f, 1};
    }
    return lf::Color::White();
}
