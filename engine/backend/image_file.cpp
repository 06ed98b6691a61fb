#include "engine/backend/image_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/io/file_reader.h"
#include "engine/io/read_limits.h"

namespace lf {

SDL_Surface* ImageFile::Load(const std::string& path, std::string& error) {
    std::string bytes;
    if (FileReader::Read(path, read_limits::kAssetBytes, bytes, error) != FileReader::Status::Read) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr;
    if (surface == nullptr) {
        error = "cannot load the image '" + path + "': " + IMG_GetError();
        return nullptr;
    }
    return surface;
}

}  // namespace lf
