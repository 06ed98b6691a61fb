// The pictures of play on the stage: the judgement words of a catch or a miss ("MISS",
// "GOOD", "PERFECT!"), the glow over a held note, white to take its lane's tint, and the ring
// of the flash at the catcher.
#pragma once
#include <string>
#include <vector>

#include "tools/art_gen/art_piece.h"

namespace art {

// Adds judge_miss, judge_good, judge_perfect, hold_glow and flash_ring; false with the reason when the
// words cannot be drawn (no font).
bool AddPlayStageArt(const std::string& fontFile, std::vector<ArtPiece>& art, std::string& error);

}  // namespace art
