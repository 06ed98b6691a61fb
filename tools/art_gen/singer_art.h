// The pictures of the singers' parts, each figure's named after it: <figure>_head (the face,
// with the ears and whatever sits on them), <figure>_hair_back, <figure>_hair_front,
// <figure>_body, <figure>_arm, <figure>_leg, and the pieces only one figure wears.
// player: the cheerful singer the player plays; coach: the friendly mentor of the tutorial;
// rival_0, rival_1, rival_2: the three opponents.
#pragma once
#include <vector>

#include "tools/art_gen/art_piece.h"

namespace art {

void AddPlayerArt(std::vector<ArtPiece>& art);
void AddCoachArt(std::vector<ArtPiece>& art);
void AddRival0Art(std::vector<ArtPiece>& art);
void AddRival1Art(std::vector<ArtPiece>& art);
void AddRival2Art(std::vector<ArtPiece>& art);

}  // namespace art
