// Fonts opened with SDL2_ttf, shared by both back-ends so that a text measures the same with
// or without a window. Needs no SDL video: only the TrueType library, started on first use.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/backend.h"

struct _TTF_Font;
struct SDL_Surface;

namespace lf {

class TtfFonts {
public:
    TtfFonts() = default;
    ~TtfFonts() { Close(); }
    TtfFonts(const TtfFonts&) = delete;
    TtfFonts& operator=(const TtfFonts&) = delete;

    FontId Load(const std::string& path, int pixelSize, std::string& error);
    TextMetrics Metrics(FontId font) const;
    Vec2 Measure(FontId font, std::string_view utf8);
    // White text with its coverage in alpha (32-bit ARGB), for the caller to free; null for
    // empty text or an unknown font, or with the reason in `error` when rendering failed.
    SDL_Surface* Render(FontId font, std::string_view utf8, std::string& error);
    // Closes every font and stops the TrueType library (if this started it). Ids die with it.
    void Close();

private:
    _TTF_Font* Find(FontId font) const;
    // `utf8` with a terminating zero, in a buffer kept between calls.
    const char* Terminated(std::string_view utf8);

    std::vector<_TTF_Font*> fonts_;  // by id - 1
    std::vector<TextMetrics> metrics_;
    std::string scratch_;
    bool started_ = false;
};

}  // namespace lf
