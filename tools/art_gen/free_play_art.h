// The pictures of the song list: a row's card, the padlock of a locked song, the frame behind
// a portrait and the arrows of the difficulty choice.
#pragma once
#include <vector>

#include "tools/art_gen/art_piece.h"

namespace art {

// Adds row_card, lock, portrait_frame, arrow_left and arrow_right.
void AddFreePlayArt(std::vector<ArtPiece>& art);

}  // namespace art
