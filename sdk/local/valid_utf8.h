// Text made safe to write out as UTF-8: every byte that starts no well-formed character is
// replaced by U+FFFD, as the game's text drawing reads it. Never throws on any input.
#pragma once
#include <string>
#include <string_view>

namespace sdk {

std::string ValidUtf8(std::string_view text);

}  // namespace sdk
