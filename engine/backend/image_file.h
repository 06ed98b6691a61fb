// Pictures from files for both back-ends: PNG (the game's art) or BMP, read through the one
// guarded reading path (a regular file of at most read_limits::kAssetBytes) and decoded by
// SDL2_image, which needs no video device, so the headless game reads them too, and neither
// needs the main thread: pictures may be decoded on a worker while the main thread goes on.
// The size a file declares is read first: a picture larger than a texture may be is refused
// before anything is decoded, whatever its header promises.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;

namespace lf {

// A decoded picture as RGBA8 pixels, its rows packed (width × 4 bytes each); the pixels go with it.
class RgbaImage {
public:
    int Width() const;
    int Height() const;
    const uint8_t* Pixels() const;
    explicit operator bool() const { return surface_ != nullptr; }
    // Frees the pixels now.
    void Reset() { surface_.reset(); }

private:
    friend class ImageFile;
    struct Free {
        void operator()(SDL_Surface* surface) const;
    };
    std::unique_ptr<SDL_Surface, Free> surface_;
};

class ImageFile {
public:
    // The longest side of a picture, in pixels: the largest texture every phone the game is
    // meant for takes (the art's atlas pages are at most 2048). A picture of 4096 x 4096 takes
    // 64 MiB decoded.
    static constexpr int kMaxSide = 4096;

    // The decoded picture, for the caller to free with SDL_FreeSurface; null with a message
    // naming the file and the reason in `error`.
    static SDL_Surface* Load(const std::string& path, std::string& error);
    // The picture as RGBA8 pixels; false with a message naming the file and the reason.
    static bool LoadRgba(const std::string& path, RgbaImage& out, std::string& error);
    // Readies the decoders before pictures are decoded on several threads at once.
    static void PrepareDecoders();
    // What SDL keeps for a thread it did not start (its error message) is freed when such a
    // thread, having decoded, calls this before it ends.
    static void EndWorkerThread();
};

}  // namespace lf
