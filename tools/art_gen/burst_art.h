// The pictures of the score effect: a ring, a four-pointed sparkle and a crown of rays, all
// white so the figure file tints them.
#pragma once
#include <vector>

#include "tools/art_gen/art_piece.h"

namespace art {

// burst_ring, burst_star, burst_rays.
void AddBurstArt(std::vector<ArtPiece>& art);

// A bright white ring with a soft halo, `sizeUnits` across at the figures' pixels to a unit
// (the catch flash on the stage has one too).
Picture GlowRing(float sizeUnits);

}  // namespace art
