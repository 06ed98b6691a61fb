// The pictures of the play stage: the backdrop, the lanes and their lines, the catcher, the
// four arrow notes, a hold trail piece, a hit spark and a soft glow.
#pragma once
#include <vector>

#include "tools/art_gen/art_piece.h"

namespace art {

std::vector<ArtPiece> StageArt();

}  // namespace art
