// Where the art finds DejaVu Sans Bold for the words it draws: the folder named by
// LANEFALL_FONTS, then the folders the common distributions install DejaVu into (the same
// places the game's own font library looks).
#pragma once
#include <string>

namespace art {

// The path of DejaVuSans-Bold.ttf, or "" with `tried` listing the files looked for.
std::string FindBoldFont(std::string& tried);

}  // namespace art
