/*
 * Save gives SDL2_image a stream whose write callback gathers the encoded PNG in a local string,
 * and only a complete encoding is passed on to DurableFile, so a failed one leaves the file alone.
 */
#include "engine/backend/sdl/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/log/log.h"
#include "engine/prefs/durable_file.h"

namespace lf {
namespace {

// An SDL stream that appends whatever is written to a string; it cannot be read or sought.
size_t SDLCALL AppendWrite(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    // SDL counts items here, not bytes: size 4 and count 2 append 8 bytes and return 2.
    return count;
}
size_t SDLCALL NoRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
Sint64 SDLCALL NoSize(SDL_RWops*) { return -1; }
Sint64 SDLCALL NoSeek(SDL_RWops*, Sint64, int) { return -1; }
int SDLCALL FreeStream(SDL_RWops* stream) {
    // Frees the stream's own record only; the string belongs to Save.
    SDL_FreeRW(stream);
    return 0;
}

}  // namespace

bool PngFile::Save(SDL_Surface& surface, const std::string& path, std::string& error) {
    std::string bytes;
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        error = "cannot write '" + path + "': " + SDL_GetError();
        return false;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = NoSize;
    stream->seek = NoSeek;
    stream->read = NoRead;
    stream->write = AppendWrite;
    stream->close = FreeStream;
    // Borrowed, not owned: `bytes` must outlive the stream, which is closed before Save returns.
    stream->hidden.unknown.data1 = &bytes;
    if (IMG_SavePNG_RW(&surface, stream, 1) != 0) {  // closes the stream either way
        error = "cannot write '" + path + "': the picture could not be encoded as PNG (" + SDL_GetError() + ")";
        return false;
    }
    std::string warning;
    if (!DurableFile::WriteAtomically(path, bytes, error, warning)) return false;
    // A warning does not fail the save; the caller still gets true.
    if (!warning.empty()) Log::Warning(warning);
    return true;
}

}  // namespace lf
