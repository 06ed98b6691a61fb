// The pictures of the play screen's canvas: the count-down before a song ("3", "2", "1",
// "GO!", each in an accent of its own) and the round pause button.
#pragma once
#include <string>
#include <vector>

#include "tools/art_gen/art_piece.h"

namespace art {

// Adds count_3, count_2, count_1, count_go and pause; false with the reason when the words
// cannot be drawn (no font).
bool AddPlayUiArt(const std::string& fontFile, std::vector<ArtPiece>& art, std::string& error);

}  // namespace art
