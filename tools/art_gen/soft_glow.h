// A soft round light, white (tinted where it is used): full in the middle, gone at the edge.
#pragma once
#include "tools/picture/picture.h"

namespace art {

Picture SoftGlow(int size);

}  // namespace art
