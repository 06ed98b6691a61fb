// The face pieces every singer shares: the eye, the eye shut in a smile, the brow (white, each
// figure tints it) and the mouth in each of its shapes, rest, the four sung vowels and sad.
#pragma once
#include <vector>

#include "tools/art_gen/art_piece.h"

namespace art {

// eye, eye_happy, brow, mouth_rest, mouth_i, mouth_o, mouth_a, mouth_e, mouth_sad.
std::vector<ArtPiece> FaceArt();

}  // namespace art
