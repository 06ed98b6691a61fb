#include "engine/backend/ttf_fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace lf {

FontId TtfFonts::Load(const std::string& path, int pixelSize, std::string& error) {
    if (pixelSize <= 0) {
        error = "cannot open the font '" + path + "' at " + std::to_string(pixelSize) +
                " pixels: the size must be positive";
        return 0;
    }
    if (!started_) {
        if (TTF_Init() != 0) {
            error = std::string("cannot start the TrueType library: ") + TTF_GetError();
            return 0;
        }
        started_ = true;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        error = "cannot open the font '" + path + "': " + TTF_GetError();
        return 0;
    }
    TextMetrics m;
    m.ascent = TTF_FontAscent(font);
    m.descent = TTF_FontDescent(font);
    m.height = TTF_FontHeight(font);
    m.lineSkip = TTF_FontLineSkip(font);
    fonts_.push_back(font);
    metrics_.push_back(m);
    return static_cast<FontId>(fonts_.size());
}

TTF_Font* TtfFonts::Find(FontId font) const {
    if (font == 0 || font > fonts_.size()) return nullptr;
    return fonts_[font - 1];
}

TextMetrics TtfFonts::Metrics(FontId font) const {
    if (Find(font) == nullptr) return {};
    return metrics_[font - 1];
}

const char* TtfFonts::Terminated(std::string_view utf8) {
    scratch_.assign(utf8.data(), utf8.size());
    return scratch_.c_str();
}

Vec2 TtfFonts::Measure(FontId font, std::string_view utf8) {
    TTF_Font* f = Find(font);
    if (f == nullptr) return {};
    const float height = static_cast<float>(metrics_[font - 1].height);
    if (utf8.empty()) return {0, height};
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, Terminated(utf8), &w, &h) != 0) return {0, height};
    return {static_cast<float>(w), static_cast<float>(h)};
}

SDL_Surface* TtfFonts::Render(FontId font, std::string_view utf8, std::string& error) {
    TTF_Font* f = Find(font);
    if (f == nullptr || utf8.empty()) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, Terminated(utf8), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) error = std::string("cannot render a text: ") + TTF_GetError();
    return surface;
}

void TtfFonts::Close() {
    for (TTF_Font* font : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    metrics_.clear();
    if (started_) TTF_Quit();  // counted: others' fonts stay usable until their own quit
    started_ = false;
}

}  // namespace lf
