/*
 * Moves pictures between files and the tightly packed pixel vector, using SDL surfaces as the
 * go-between. Read decodes into a surface, converts it and copies its rows out, while Write lends
 * the vector to a surface and encodes from there. Both free their surfaces on each path and report
 * failure through `error`.
 */
#include "tools/picture/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

Picture::Picture(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0) {}

bool Picture::Read(const std::string& path, Picture& out, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        error = path + ": cannot read the picture: " + IMG_GetError();
        return false;
    }
    // RGBA32 names the byte order in memory, r first on either endianness, which is the layout At
    // hands out.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        error = path + ": cannot convert the picture to RGBA: " + SDL_GetError();
        return false;
    }
    Picture picture(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // A surface's pitch can exceed width times 4, so rows are copied one by one, leaving the
        // padding behind.
        std::memcpy(picture.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    out = std::move(picture);
    return true;
}

bool Picture::Write(const std::string& path, std::string& error) const {
    if (Empty()) {
        error = path + ": cannot write an empty picture";
        return false;
    }
    // The surface borrows pixels_ without copying, so the vector must stay unchanged until
    // SDL_FreeSurface, which leaves borrowed pixels alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_, 32,
                                                              width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = path + ": cannot wrap the picture: " + SDL_GetError();
        return false;
    }
    const std::string temporary = path + ".tmp";
    const int saved = IMG_SavePNG(surface, temporary.c_str());
    SDL_FreeSurface(surface);
    if (saved != 0) {
        error = path + ": cannot write the picture: " + IMG_GetError();
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = path + ": cannot put the written picture in place: " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
