// The opponents' portraits for the menus: each rival's head as the figure shows it at rest
// (hair, face, eyes, brows, resting mouth and what it wears on its head), put together from
// the figure's own part pictures into one square picture, rival_<n>_portrait.
#pragma once
#include <string>
#include <vector>

#include "tools/art_gen/art_piece.h"

namespace art {

// Adds the portraits of rival_0, rival_1 and rival_2 to `art`, which must already hold their
// parts and the shared face pieces (FigureArt); false with the missing part's name otherwise.
bool AddPortraitArt(std::vector<ArtPiece>& art, std::string& error);

}  // namespace art
