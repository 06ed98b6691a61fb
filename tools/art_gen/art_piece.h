// One generated picture, the name its atlas region takes, and the border a sliced image of it
// keeps at its size (its rounded corners: left, top, right, bottom texels; all 0 for none).
#pragma once
#include <array>
#include <string>

#include "tools/picture/picture.h"

namespace art {

struct ArtPiece {
    std::string name;
    Picture picture;
    std::array<int, 4> border{};
};

}  // namespace art
