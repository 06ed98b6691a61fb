// The pictures of the screens: a rounded panel backdrop, a button, a progress bar's frame and
// fill, a heart and a coin, and the loading overlay's backdrop and glow.
#pragma once
#include <vector>

#include "tools/art_gen/art_piece.h"

namespace art {

std::vector<ArtPiece> UiArt();

}  // namespace art
