// The pictures of the figures atlas: the parts of the five singers (the face pieces they share
// and each one's own) and the score effect's pieces.
#pragma once
#include <vector>

#include "tools/art_gen/art_piece.h"

namespace art {

std::vector<ArtPiece> FigureArt();

}  // namespace art
