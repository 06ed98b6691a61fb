// One generated picture and the name its atlas region takes.
#pragma once
#include <string>

#include "tools/picture/picture.h"

namespace art {

struct ArtPiece {
    std::string name;
    Picture picture;
};

}  // namespace art
