// A picture in memory for the art tools: RGBA, 8 bits a channel, straight (not premultiplied)
// alpha, rows top to bottom. Read and written as PNG through SDL2_image.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Picture {
public:
    Picture() = default;
    // A picture of `width` x `height` transparent black pixels.
    Picture(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // The four bytes (r, g, b, a) of a pixel; no bounds check.
    uint8_t* At(int x, int y) { return &pixels_[(static_cast<size_t>(y) * width_ + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &pixels_[(static_cast<size_t>(y) * width_ + x) * 4]; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

    bool operator==(const Picture& other) const = default;

    // Reads a PNG (or any picture SDL2_image reads). False with a message naming the file.
    static bool Read(const std::string& path, Picture& out, std::string& error);
    // Writes a PNG: into a temporary beside `path`, renamed over it once complete, so a failed
    // write leaves no half picture under the name. False with a message naming the file.
    bool Write(const std::string& path, std::string& error) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};
