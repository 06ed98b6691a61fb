/*
 * Turns a string into a grid of coverage values: SDL2_ttf draws it in white, the surface is
 * converted to a known byte order, its alpha is scanned for the ink's bounds and that box is
 * copied out. `out` is written only once ink has been found, so a failed call leaves it as it was.
 */
#include "tools/art_gen/text_mask.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace art {

bool RenderTextMask(const std::string& fontFile, const std::string& text, int pixelSize, CoverageMask& out,
                    std::string& error) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        error = std::string("cannot start SDL2_ttf: ") + TTF_GetError();
        return false;
    }
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), pixelSize);
    if (font == nullptr) {
        error = fontFile + ": cannot open the font: " + TTF_GetError();
        return false;
    }
    // White ink, since only the alpha is read afterwards.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    if (rendered == nullptr) {
        error = "cannot render '" + text + "': " + TTF_GetError();
        return false;
    }
    // RGBA32 puts alpha in the fourth byte whatever the machine's byte order, which the `+ 3`
    // below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) {
        error = "cannot convert the rendering of '" + text + "': " + SDL_GetError();
        return false;
    }
    // The ink's bounds: SDL2_ttf leaves the line's ascent and descent around the glyphs.
    SDL_LockSurface(rgba);
    auto alpha = [&](int x, int y) {
        // Rows are `pitch` bytes apart, which can be more than four times the width.
        return static_cast<const uint8_t*>(rgba->pixels)[static_cast<size_t>(y) * rgba->pitch + static_cast<size_t>(x) * 4 + 3];
    };
    // The bounds start inverted, so `right` stays -1 when no pixel has ink.
    int left = rgba->w, right = -1, top = rgba->h, bottom = -1;
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            if (alpha(x, y) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) {
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        error = "'" + text + "' renders no ink";
        return false;
    }
    // Both bounds are inclusive, hence the + 1: ink from column 3 to 7 is 5 wide.
    out.width = right - left + 1;
    out.height = bottom - top + 1;
    out.cover.assign(static_cast<size_t>(out.width) * out.height, 0.0f);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.cover[static_cast<size_t>(y) * out.width + x] = alpha(left + x, top + y) / 255.0f;
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace art
