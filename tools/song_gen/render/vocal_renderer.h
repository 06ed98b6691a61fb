// Renders a score's sung notes as the vocal track: the opponent's and the player's voices
// (VoiceTimbre::Opponent and ::Player), each note its lane's vowel at its pitch, the two voices
// equally loud and a little apart in the stereo picture, so that the duet is heard as two singers.
#pragma once
#include <string>
#include <vector>

#include "tools/song_gen/score.h"

namespace songgen {

// Interleaved stereo, score.lengthSeconds long, levelled for the game (RMS of the sung parts
// -20 dBFS, peaks below -1 dBFS). Jitter, shimmer and breath are drawn from the song's seed.
// False with `error` naming the sung note that cannot be sung.
bool RenderVocal(const Score& score, int rate, std::vector<float>& stereo, std::string& error);

}  // namespace songgen
