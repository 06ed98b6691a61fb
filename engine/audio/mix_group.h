// The groups a sound belongs to for the player's volume settings: the music (the menu music, a
// song's tracks) and the effects. Each group has a volume of its own that the audio system
// multiplies into the volume of every source of the group.
#pragma once
#include <cstddef>

#include "engine/json/enum_traits.h"

namespace lf {

enum class MixGroup { Effects = 0, Music = 1 };

inline constexpr size_t kMixGroups = 2;

template <>
struct EnumTraits<MixGroup> {
    static constexpr EnumEntry<MixGroup> entries[] = {{"effects", MixGroup::Effects}, {"music", MixGroup::Music}};
};

}  // namespace lf
