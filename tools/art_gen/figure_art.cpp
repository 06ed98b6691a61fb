/*
 * Builds one list of pictures, starting from the shared face pieces and letting each later call
 * append its own.
 */
#include "tools/art_gen/figure_art.h"

#include "tools/art_gen/burst_art.h"
#include "tools/art_gen/face_art.h"
#include "tools/art_gen/singer_art.h"

namespace art {

std::vector<ArtPiece> FigureArt() {
    std::vector<ArtPiece> art = FaceArt();
    AddPlayerArt(art);
    AddCoachArt(art);
    AddRival0Art(art);
    AddRival1Art(art);
    AddRival2Art(art);
    AddBurstArt(art);
    return art;
}

}  // namespace art
