#include "engine/backend/image_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/io/file_reader.h"
#include "engine/io/read_limits.h"

namespace lf {

void RgbaImage::Free::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
int RgbaImage::Width() const { return surface_ ? surface_->w : 0; }
int RgbaImage::Height() const { return surface_ ? surface_->h : 0; }
const uint8_t* RgbaImage::Pixels() const { return surface_ ? static_cast<const uint8_t*>(surface_->pixels) : nullptr; }

SDL_Surface* ImageFile::Load(const std::string& path, std::string& error) {
    std::string bytes;
    if (FileReader::Read(path, read_limits::kAssetBytes, bytes, error) != FileReader::Status::Read) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Only the two kinds the game's pictures are: SDL2_image would otherwise try each of its
    // decoders on the bytes (SVG, XCF, TGA, ...), and some of those leak on a broken file.
    if (stream != nullptr && !IMG_isPNG(stream) && !IMG_isBMP(stream)) {
        SDL_RWclose(stream);
        error = "cannot load the image '" + path + "': not a PNG or BMP picture";
        return nullptr;
    }
    SDL_Surface* surface = stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr;
    if (surface == nullptr) {
        error = "cannot load the image '" + path + "': " + IMG_GetError();
        return nullptr;
    }
    return surface;
}

bool ImageFile::LoadRgba(const std::string& path, RgbaImage& out, std::string& error) {
    SDL_Surface* surface = Load(path, error);
    if (surface == nullptr) return false;
    // PNGs with alpha decode as RGBA already; anything else is converted once here.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32 || surface->pitch != surface->w * 4) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (converted == nullptr || converted->pitch != converted->w * 4) {
            error = "cannot load the image '" + path + "': cannot turn it into RGBA pixels (" + SDL_GetError() + ")";
            if (converted != nullptr) SDL_FreeSurface(converted);
            return false;
        }
        surface = converted;
    }
    out.surface_.reset(surface);
    return true;
}

void ImageFile::PrepareDecoders() {
    // SDL2_image readies its PNG decoder on first use, keeping count without a lock.
    IMG_Init(IMG_INIT_PNG);
}

void ImageFile::EndWorkerThread() { SDL_TLSCleanup(); }

}  // namespace lf
