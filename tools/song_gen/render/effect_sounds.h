// The game's sound effects, each made for its job: a short soft tap for touches, a bright
// two-note chime for a confirm, the count-down's words "three", "two", "one" (sung by the voice
// synthesiser on one pitch, over a bell on that pitch) and "go" (higher, over a brighter bell), a
// rising fanfare for a win and a falling, dimming phrase for a lost game.
#pragma once
#include <string>
#include <vector>

#include "tools/song_gen/render/instrumental_renderer.h"

namespace songgen {

class EffectSounds {
public:
    // The names, as the sound library's clips are named (generated/audio/sfx/NAME.ogg).
    static const std::vector<std::string>& Names();

    // One effect as interleaved stereo, levelled; false with `error` for an unknown name.
    static bool Make(const std::string& name, InstrumentalRenderer& renderer, std::vector<float>& stereo,
                     std::string& error);
};

}  // namespace songgen
