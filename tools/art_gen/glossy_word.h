// A word painted in the look of the game's glossy pieces: the letters of DejaVu Sans Bold made
// a little heavier, a soft glow and a drop shadow behind them, a dark outline, a fill from a
// pale top to the accent colour, a light rim and a shine over their upper half.
#pragma once
#include <string>

#include "tools/art_gen/canvas.h"
#include "tools/picture/picture.h"

namespace art {

struct WordLook {
    Rgba accent;              // the fill's colour and the glow's
    float inkHeight = 100;    // pixels from the top of the tallest letter to the lowest ink
    float bolden = 0;         // pixels added to every stroke's edge
    float outline = 6;        // pixels of dark outline
    float glowRadius = 5;     // pixels
    float shadow = 4;         // pixels the shadow drops
};

// False with a message naming the font or the word when the font cannot render it.
bool GlossyWord(const std::string& fontFile, const std::string& text, const WordLook& look, Picture& out,
                std::string& error);

}  // namespace art
