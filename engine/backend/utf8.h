// Code points out of UTF-8, one at a time, as text is measured and drawn: a byte that starts no
// well-formed character (a stray continuation, a cut-off, overlong or surrogate sequence) is
// read as one U+FFFD, and reading goes on with the next byte.
#pragma once
#include <cstddef>
#include <string_view>

namespace lf::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// The code point at `i`, moving `i` past it. `i` must be before the end.
inline char32_t Next(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;          // continuation bytes that follow
    char32_t cp = 0;
    char32_t least = 0;     // smaller values are overlong
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
        least = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (text.size() - i <= static_cast<size_t>(extra)) {  // cut off by the end
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = byte(i + static_cast<size_t>(k));
        if ((c & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// Characters that only steer how text breaks or joins and take no room on a line (a soft
// hyphen, zero-width spaces and joiners, direction marks, variation selectors): HarfBuzz, which
// SDL_ttf shapes lines with, lays them out as nothing, even where the font has a glyph for them.
inline bool TakesNoRoom(char32_t cp) {
    return cp == 0x00AD || cp == 0x034F || cp == 0x061C || (cp >= 0x200B && cp <= 0x200F) ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F) || (cp >= 0xFE00 && cp <= 0xFE0F) ||
           cp == 0xFEFF;
}

}  // namespace lf::utf8
