#include "engine/backend/sdl/sdl_backend.h"

#include <cstdlib>

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/log/log.h"
#include "engine/render/png_writer.h"

namespace lf {
namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// SDL falls back to a video driver that shows nothing when no display can be reached; that
// is no display to us, unless someone chose that driver on purpose.
bool IsInvisibleDriverNobodyAskedFor() {
    const char* current = SDL_GetCurrentVideoDriver();
    if (current == nullptr) return true;
    std::string driver = Lower(current);
    if (driver != "offscreen" && driver != "dummy") return false;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked == nullptr || Lower(asked).find(driver) == std::string::npos;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(std::string& error) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    if (!backend->Open(error)) return nullptr;  // the destructor undoes what was opened
    return backend;
}

bool SdlBackend::Open(std::string& error) {
#if defined(__linux__) && !defined(__ANDROID__)
    // Without a display server to talk to, say so before SDL probes (and complains about) each.
    auto unset = [](const char* name) {
        const char* v = std::getenv(name);
        return v == nullptr || *v == '\0';
    };
    if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER")) {
        error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: SDL could not start its video (") + SDL_GetError() + ")";
        return false;
    }
    videoStarted_ = true;
    if (IsInvisibleDriverNobodyAskedFor()) {
        error = std::string("no display: SDL found only its '") + SDL_GetCurrentVideoDriver() +
                "' video driver (set DISPLAY, or SDL_VIDEODRIVER=offscreen to run without a display)";
        return false;
    }

    window_ = SDL_CreateWindow("Lanefall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                               kWindowHeight, SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        error = std::string("no display: SDL could not open a window (") + SDL_GetError() + ")";
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kWindowWidth / 4, kWindowHeight / 4);

    renderer_ = SDL_CreateRenderer(window_, -1,
                                   SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (renderer_ == nullptr) {
        Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        error = std::string("SDL could not make a renderer for the window (") + SDL_GetError() + ")";
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_RenderSetLogicalSize(renderer_, kViewWidth, kViewHeight);

    for (SDL_Texture*& target : targets_) {
        target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kViewWidth,
                                   kViewHeight);
        if (target == nullptr) break;
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
    }
    if (targets_[0] == nullptr || targets_[1] == nullptr) {
        Log::Warning(std::string("the renderer cannot draw into textures (") + SDL_GetError() +
                     "): screenshots are not available");
        for (SDL_Texture*& target : targets_) {
            if (target != nullptr) SDL_DestroyTexture(target);
            target = nullptr;
        }
    }
    UpdateRefreshRate();

    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        controllersStarted_ = true;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
    } else {
        Log::Warning(std::string("game controllers are not available (") + SDL_GetError() + ")");
    }

    counterFrequency_ = SDL_GetPerformanceFrequency();
    lastDeltaCounter_ = lastFrameCounter_ = SDL_GetPerformanceCounter();
    return true;
}

SdlBackend::~SdlBackend() {
    fonts_.Close();
    for (Controller& c : controllers_) SDL_GameControllerClose(c.controller);
    controllers_.clear();
    textures_.Clear([](TextureEntry& entry) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    });
    for (SDL_Texture* target : targets_) {
        if (target != nullptr) SDL_DestroyTexture(target);
    }
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    // Each as it was started: SDL counts the event system it brings along with each.
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // Others (text, sound) may still use SDL; shut it down whole only when nobody does.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// ---- events

void SdlBackend::PollEvents(std::vector<PlatformEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event, out);
}

void SdlBackend::Translate(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    using Kind = PlatformEvent::Kind;
    auto toBackground = [&] {
        if (!background_) out.push_back({Kind::Background, {}});
        background_ = true;
    };
    auto toForeground = [&] {
        if (background_) out.push_back({Kind::Foreground, {}});
        background_ = false;
    };
    // With a logical size set, SDL's renderer has already mapped mouse positions into the view's
    // pixels, and finger positions to 0..1 across the view itself (not the window), clamped to
    // its edges, so neither needs the letterbox removed again here.
    auto fingerPosition = [](const SDL_TouchFingerEvent& f) {
        return Vec2{f.x * static_cast<float>(kViewWidth), f.y * static_cast<float>(kViewHeight)};
    };
    auto isPrimaryFinger = [&](const SDL_TouchFingerEvent& f) {
        return fingerDown_ && f.touchId == primaryTouch_ && f.fingerId == primaryFinger_;
    };

    switch (event.type) {
        case SDL_QUIT: out.push_back({Kind::Quit, {}}); break;
        case SDL_APP_WILLENTERBACKGROUND: toBackground(); break;
        case SDL_APP_DIDENTERFOREGROUND: toForeground(); break;
        case SDL_WINDOWEVENT:
            // Restored also follows un-maximising; only a window that was minimised comes back.
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) toBackground();
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) toForeground();
            if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) UpdateRefreshRate();
            break;

        // The mouse and the first finger down are one pointer; whichever holds it first keeps
        // it until it lets go. Mouse events that SDL makes up from touches are ignored, and so
        // are touches made up from the mouse.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            if (mouseDown_ || fingerDown_) break;
            mouseDown_ = true;
            out.push_back({Kind::PointerDown, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}});
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            if (!mouseDown_) break;
            mouseDown_ = false;
            out.push_back({Kind::PointerUp, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            out.push_back({Kind::PointerMove, {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}});
            break;
        case SDL_FINGERDOWN:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || mouseDown_ || fingerDown_) break;
            fingerDown_ = true;
            primaryTouch_ = event.tfinger.touchId;
            primaryFinger_ = event.tfinger.fingerId;
            out.push_back({Kind::PointerDown, fingerPosition(event.tfinger)});
            break;
        case SDL_FINGERMOTION:
            if (isPrimaryFinger(event.tfinger)) out.push_back({Kind::PointerMove, fingerPosition(event.tfinger)});
            break;
        case SDL_FINGERUP:
            if (!isPrimaryFinger(event.tfinger)) break;
            fingerDown_ = false;
            out.push_back({Kind::PointerUp, fingerPosition(event.tfinger)});
            break;

        case SDL_CONTROLLERDEVICEADDED: OpenController(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: CloseController(event.cdevice.which); break;
        default: break;
    }
}

void SdlBackend::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // SDL also announces the controllers that were there at start; open each only once.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const Controller& c : controllers_) {
        if (c.instanceId == id) return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Log::Warning(std::string("cannot open game controller ") + std::to_string(deviceIndex) + " (" +
                     SDL_GetError() + ")");
        return;
    }
    controllers_.push_back({controller, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))});
}

void SdlBackend::CloseController(int32_t instanceId) {
    for (size_t i = 0; i < controllers_.size(); ++i) {
        if (controllers_[i].instanceId != instanceId) continue;
        SDL_GameControllerClose(controllers_[i].controller);
        controllers_.erase(controllers_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

// ---- time

void SdlBackend::UpdateRefreshRate() {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    refreshRate_ = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}

double SdlBackend::RealDeltaSeconds() {
    uint64_t now = SDL_GetPerformanceCounter();
    double seconds = static_cast<double>(now - lastDeltaCounter_) / static_cast<double>(counterFrequency_);
    lastDeltaCounter_ = now;
    return seconds;
}

void SdlBackend::WaitForNextFrame(int targetFrameRate) {
    auto sleepUntil = [this](uint64_t deadline) {
        for (;;) {
            uint64_t now = SDL_GetPerformanceCounter();
            if (now >= deadline) return;
            uint64_t ms = (deadline - now) * 1000 / counterFrequency_;
            if (ms >= 2) SDL_Delay(static_cast<uint32_t>(ms - 1));  // the rest is spun, to be on time
        }
    };
    uint64_t now = SDL_GetPerformanceCounter();
    if (targetFrameRate <= 0) {
        lastFrameCounter_ = now;
        return;
    }
    const uint64_t period = counterFrequency_ / static_cast<uint64_t>(targetFrameRate);
    if (vsync_ && refreshRate_ > 0 && refreshRate_ <= targetFrameRate + 1) {
        // Presenting has already waited for the display. Some drivers claim vsync and do not
        // wait; only a frame that came plainly too early is held back.
        if (now - lastFrameCounter_ < period * 3 / 4) sleepUntil(lastFrameCounter_ + period);
        nextDeadline_ = 0;
    } else {
        // Frames are due on a steady beat; one that is more than a frame late restarts it.
        if (nextDeadline_ == 0 || now > nextDeadline_ + period) {
            nextDeadline_ = now;
        } else {
            sleepUntil(nextDeadline_);
        }
        nextDeadline_ += period;
    }
    lastFrameCounter_ = SDL_GetPerformanceCounter();
}

// ---- textures

TextureId SdlBackend::AddTexture(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    TextureEntry entry{texture, {}};
    SDL_QueryTexture(texture, nullptr, nullptr, &entry.info.width, &entry.info.height);
    return textures_.Add(entry);
}

TextureId SdlBackend::LoadTexture(const std::string& path, std::string& error) {
    SDL_Surface* surface = SDL_LoadBMP(path.c_str());
    if (surface == nullptr) {
        error = "cannot load the image '" + path + "': " + SDL_GetError();
        return 0;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        error = "cannot make a texture of '" + path + "': " + SDL_GetError();
        return 0;
    }
    return AddTexture(texture);
}

TextureId SdlBackend::CreateTexture(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || rgba == nullptr) return 0;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr || SDL_UpdateTexture(texture, nullptr, rgba, width * 4) != 0) {
        Log::Error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                   " texture: " + SDL_GetError());
        if (texture != nullptr) SDL_DestroyTexture(texture);
        return 0;
    }
    return AddTexture(texture);
}

TextureInfo SdlBackend::GetTextureInfo(TextureId id) const {
    const TextureEntry* entry = textures_.Find(id);
    return entry != nullptr ? entry->info : TextureInfo{};
}

void SdlBackend::DestroyTexture(TextureId id) {
    TextureEntry* entry = textures_.Find(id);
    if (entry == nullptr) return;
    if (entry->texture != nullptr) SDL_DestroyTexture(entry->texture);
    textures_.Remove(id);
}

// ---- text

FontId SdlBackend::LoadFont(const std::string& path, int pixelSize, std::string& error) {
    return fonts_.Load(path, pixelSize, error);
}

TextureId SdlBackend::RenderText(FontId font, std::string_view utf8) {
    std::string error;
    SDL_Surface* surface = fonts_.Render(font, utf8, error);
    if (surface == nullptr) {
        if (!error.empty()) Log::Error(error);
        return 0;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        Log::Error("cannot make a " + std::to_string(w) + "x" + std::to_string(h) + " texture of a text: " +
                   SDL_GetError());
        return 0;
    }
    ++textRenders_;
    return AddTexture(texture);
}

// ---- drawing

void SdlBackend::CountDraw(const SDL_Texture* texture) {
    ++statsThisFrame_.drawCalls;
    if (texture != nullptr && texture != boundTexture_) {
        ++statsThisFrame_.textureBinds;
        boundTexture_ = texture;
    }
}

void SdlBackend::BeginFrame(Color clear) {
    frameOpen_ = true;
    statsThisFrame_ = {};
    boundTexture_ = nullptr;
    // The window shows nothing through, so the clear colour's alpha is not used.
    if (targets_[0] != nullptr) {
        SDL_SetRenderTarget(renderer_, targets_[drawTarget_]);
        SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
        SDL_RenderClear(renderer_);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);  // the whole window, bars included
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
    SDL_FRect view{0, 0, static_cast<float>(kViewWidth), static_cast<float>(kViewHeight)};
    SDL_RenderFillRectF(renderer_, &view);
}

void SdlBackend::Draw(const Quad& quad) {
    if (quad.color.a <= 0 || quad.size.x == 0 || quad.size.y == 0) return;
    if (quad.texture == 0) {
        DrawPlain(quad);
        return;
    }
    const TextureEntry* found = textures_.Find(quad.texture);
    if (found == nullptr || found->texture == nullptr) return;
    const TextureEntry& entry = *found;

    SDL_Rect src{0, 0, entry.info.width, entry.info.height};
    if (quad.srcX != 0 || quad.srcY != 0 || quad.srcW != 0 || quad.srcH != 0) {
        src = {static_cast<int>(std::lround(quad.srcX)), static_cast<int>(std::lround(quad.srcY)),
               static_cast<int>(std::lround(quad.srcW)), static_cast<int>(std::lround(quad.srcH))};
    }
    // A negative size mirrors the texture on that axis.
    int flip = SDL_FLIP_NONE;
    float w = quad.size.x, h = quad.size.y;
    if (w < 0) {
        w = -w;
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (h < 0) {
        h = -h;
        flip |= SDL_FLIP_VERTICAL;
    }
    SDL_FRect dst{quad.center.x - w * 0.5f, quad.center.y - h * 0.5f, w, h};
    SDL_SetTextureColorMod(entry.texture, ToByte(quad.color.r), ToByte(quad.color.g), ToByte(quad.color.b));
    SDL_SetTextureAlphaMod(entry.texture, ToByte(quad.color.a));
    CountDraw(entry.texture);
    if (quad.angleDegrees == 0 && flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer_, entry.texture, &src, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, entry.texture, &src, &dst, quad.angleDegrees, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

void SdlBackend::DrawPlain(const Quad& quad) {
    const SDL_Color color{ToByte(quad.color.r), ToByte(quad.color.g), ToByte(quad.color.b), ToByte(quad.color.a)};
    const float hw = std::fabs(quad.size.x) * 0.5f, hh = std::fabs(quad.size.y) * 0.5f;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    CountDraw(nullptr);
    if (quad.angleDegrees == 0) {
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_FRect rect{quad.center.x - hw, quad.center.y - hh, hw * 2, hh * 2};
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    // Turned clockwise on screen (y grows downwards).
    const float radians = quad.angleDegrees * 0.017453292f;
    const float c = std::cos(radians), s = std::sin(radians);
    const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const float x = corners[i][0], y = corners[i][1];
        vertices[i].position = {quad.center.x + x * c - y * s, quad.center.y + x * s + y * c};
        vertices[i].color = color;
        vertices[i].tex_coord = {0, 0};
    }
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, kIndices, 6);
}

void SdlBackend::DrawTriangles(TextureId texture, const Vertex* vertices, int count) {
    if (vertices == nullptr || count < 3) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture != 0) {
        const TextureEntry* entry = textures_.Find(texture);
        if (entry == nullptr || entry->texture == nullptr) return;
        sdlTexture = entry->texture;
        // The vertex colours tint the texture; the quads' modulation must not add to them.
        SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
        SDL_SetTextureAlphaMod(sdlTexture, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    // Converted in chunks on the stack: no allocation per draw.
    constexpr int kChunk = 96;  // a multiple of 3
    SDL_Vertex chunk[kChunk];
    count -= count % 3;
    for (int start = 0; start < count; start += kChunk) {
        const int n = std::min(kChunk, count - start);
        for (int i = 0; i < n; ++i) {
            const Vertex& v = vertices[start + i];
            chunk[i].position = {v.position.x, v.position.y};
            chunk[i].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
            chunk[i].tex_coord = {v.uv.x, v.uv.y};
        }
        CountDraw(sdlTexture);
        SDL_RenderGeometry(renderer_, sdlTexture, chunk, n, nullptr, 0);
    }
}

void SdlBackend::EndFrame() {
    if (targets_[0] != nullptr && frameOpen_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);  // the bars
        SDL_RenderCopy(renderer_, targets_[drawTarget_], nullptr, nullptr);
        presentedTarget_ = drawTarget_;
        drawTarget_ ^= 1;
    }
    frameOpen_ = false;
    statsLastFrame_ = statsThisFrame_;
    SDL_RenderPresent(renderer_);
}

bool SdlBackend::SaveScreenshot(const std::string& path, std::string& error) {
    if (targets_[0] == nullptr) {
        error = "cannot save '" + path + "': this renderer cannot read frames back";
        return false;
    }
    if (presentedTarget_ < 0) {
        error = "no frame to save: no frame has been presented yet";
        return false;
    }
    screenshotPixels_.resize(static_cast<size_t>(kViewWidth) * kViewHeight * 4);
    SDL_Texture* current = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, targets_[presentedTarget_]);
    int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, screenshotPixels_.data(),
                                    kViewWidth * 4);
    SDL_SetRenderTarget(renderer_, current);
    if (read != 0) {
        error = "cannot save '" + path + "': reading the frame failed (" + SDL_GetError() + ")";
        return false;
    }
    for (size_t i = 3; i < screenshotPixels_.size(); i += 4) screenshotPixels_[i] = 255;
    return WritePng(path, kViewWidth, kViewHeight, screenshotPixels_.data(), error);
}

// ---- controllers and cursor

void SdlBackend::Rumble(float lowStrength, float highStrength, uint32_t durationMs) {
    auto toMotor = [](float v) { return static_cast<uint16_t>(std::clamp(v, 0.0f, 1.0f) * 65535.0f + 0.5f); };
    for (const Controller& c : controllers_) {
        SDL_GameControllerRumble(c.controller, toMotor(lowStrength), toMotor(highStrength), durationMs);
    }
}

void SdlBackend::SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

}  // namespace lf
