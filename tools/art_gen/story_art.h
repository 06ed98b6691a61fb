// The pictures of the Story screen: a chapter picture for each opponent (a singer's silhouette
// under a spotlight, with what that opponent wears: headphones, a top hat, a crown of spikes),
// a padlock for closed chapters and the two arrows of the selectors.
#pragma once
#include <vector>

#include "tools/art_gen/art_piece.h"

namespace art {

// story_art_0, story_art_1, story_art_2, story_arrow_left, story_arrow_right (the
// padlock is the Free play art's "lock").
void AddStoryArt(std::vector<ArtPiece>& ui);

}  // namespace art
