// The three difficulties. Their member names are shown to the player and written into
// analytics event names, so they are spelled exactly so.
#pragma once
#include <cstdint>

#include "engine/json/enum_traits.h"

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
