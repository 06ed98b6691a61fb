#include "engine/backend/sdl/sdl_backend.h"

#include <cstdlib>

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/backend/image_file.h"
#include "engine/backend/library_calls.h"
#include "engine/backend/sdl/png_file.h"
#include "engine/log/log.h"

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

// The render driver named `asked`, else the first accelerated one SDL lists ("" when none).
std::string RenderDriverNamed(const std::string& asked) {
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) != 0 || info.name == nullptr) continue;
        const std::string name = Lower(info.name);
        if (asked.empty() ? (info.flags & SDL_RENDERER_ACCELERATED) != 0 : name == asked) return name;
    }
    return "";
}

// The render driver that will draw into the window: the one SDL_RENDER_DRIVER names, else the
// first accelerated one. SDL's software renderer shows its frames through a texture of an
// accelerated renderer of the window, unless SDL_FRAMEBUFFER_ACCELERATION says otherwise.
std::string WindowRenderDriver() {
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const std::string driver = RenderDriverNamed(hint != nullptr ? Lower(hint) : std::string());
    if (driver != "software") return driver;
    const char* fb = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    const std::string framebuffer = fb != nullptr ? Lower(fb) : std::string();
    if (framebuffer == "0" || framebuffer == "false" || framebuffer == "software") return driver;
    if (framebuffer.empty() || framebuffer == "1" || framebuffer == "true") return RenderDriverNamed("");
    return framebuffer;
}

// The window flag a render driver needs from the start; without it SDL makes the window again
// for the renderer, and the player sees it appear twice.
uint32_t WindowFlagFor(const std::string& driver) {
    if (driver.rfind("opengl", 0) == 0) return SDL_WINDOW_OPENGL;  // opengl, opengles2, opengles
    if (driver == "metal") return SDL_WINDOW_METAL;
    return 0;
}

constexpr uint32_t kRendererWindowFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_METAL | SDL_WINDOW_VULKAN;

SDL_BlendMode ToSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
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

    // The back-end draws through SDL's render calls only, so SDL may queue them up.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_BATCHING, "1", SDL_HINT_DEFAULT);
    // Made hidden with the flag its renderer needs, and shown once that renderer is there.
    const uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | WindowFlagFor(WindowRenderDriver());
    window_ = SDL_CreateWindow("Lanefall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                               kWindowHeight, flags);
    if (window_ == nullptr) {
        error = std::string("no display: SDL could not open a window (") + SDL_GetError() + ")";
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kWindowWidth / 4, kWindowHeight / 4);
    if (!MakeRenderer(error)) return false;
    // Had SDL made the window again for another renderer, it would still not have been seen.
    if ((SDL_GetWindowFlags(window_) & kRendererWindowFlags) != (flags & kRendererWindowFlags))
        Log::Warning("the window was made again for its renderer");
    SDL_ShowWindow(window_);
    UpdateRefreshRate();

    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        controllersStarted_ = true;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
    } else {
        Log::Warning(std::string("game controllers are not available (") + SDL_GetError() + ")");
    }

    pacer_.FrameStarted();  // the first frame's time counts from here
    return true;
}

bool SdlBackend::MakeRenderer(std::string& error) {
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
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        rendererName_ = info.name != nullptr ? info.name : "";
        canDrawIntoTextures_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    }
    if (!canDrawIntoTextures_) Log::Warning("the renderer cannot draw into textures: screenshots are not available");
    SDL_RenderSetLogicalSize(renderer_, kViewWidth, kViewHeight);
    return true;
}

SdlBackend::~SdlBackend() {
    glyphs_.Close();
    for (Controller& c : controllers_) SDL_GameControllerClose(c.controller);
    controllers_.clear();
    textures_.Clear([](TextureEntry& entry) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    });
    if (shotTarget_ != nullptr) SDL_DestroyTexture(shotTarget_);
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
    LibraryCalls::Scope sdl;
    SDL_Event event;
    // SDL stamps its events in milliseconds of its own clock: each is placed on the steady
    // clock by its age now (a tap's moment, for timing taps against the sound).
    const int64_t nowNs = pacerClock_.Now();
    while (SDL_PollEvent(&event)) {
        const size_t before = out.size();
        Translate(event, out);
        const uint32_t ageMs = SDL_GetTicks() - event.common.timestamp;
        for (size_t i = before; i < out.size(); ++i) out[i].timeNs = nowNs - static_cast<int64_t>(ageMs) * 1000000;
    }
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

        // Mouse and fingers. With a logical size set, SDL's renderer has already mapped mouse
        // positions into the view's pixels, and finger positions to 0..1 across the view itself
        // (not the window), clamped to its edges, so neither needs the letterbox removed here.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            pointers_.Translate(event, {static_cast<float>(kViewWidth), static_cast<float>(kViewHeight)}, out);
            break;

        // The back key: Escape on the desktop, AC_BACK where the system has one (a phone's
        // back button); F11 switches fullscreen; any other key is a key. A held key's repeats
        // are not presses.
        case SDL_KEYDOWN:
            if (event.key.repeat != 0) break;
            if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE || event.key.keysym.scancode == SDL_SCANCODE_AC_BACK ||
                event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
                out.push_back({Kind::Back, {}});
            else if (event.key.keysym.scancode == SDL_SCANCODE_F11)
                out.push_back({Kind::Fullscreen, {}});
            else
                out.push_back({Kind::Key, {}});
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
    pacer_.SetDisplay(vsync_, refreshRate_);
}

double SdlBackend::RealDeltaSeconds() { return static_cast<double>(pacer_.FrameStarted()) * 1e-9; }

// ---- textures

TextureId SdlBackend::AddTexture(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    TextureEntry entry{texture, {}};
    SDL_QueryTexture(texture, nullptr, nullptr, &entry.info.width, &entry.info.height);
    ++texturesCreated_;
    return textures_.Add(entry);
}

TextureId SdlBackend::LoadTexture(const std::string& path, std::string& error) {
    LibraryCalls::Scope sdl;
    SDL_Surface* surface = ImageFile::Load(path, error);
    if (surface == nullptr) return 0;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        error = "cannot make a texture of '" + path + "': " + SDL_GetError();
        return 0;
    }
    return AddTexture(texture);
}

TextureId SdlBackend::CreateTexture(int width, int height, const uint8_t* rgba) {
    LibraryCalls::Scope sdl;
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
    LibraryCalls::Scope sdl;
    TextureEntry* entry = textures_.Find(id);
    if (entry == nullptr) return;
    // Its id may be given to another texture at once: what was drawn with it goes out now.
    if (frameOpen_ && batch_.TextureGone(id)) SendRuns();
    batch_.ForgetWhiteTexel(id);
    if (entry->texture != nullptr) SDL_DestroyTexture(entry->texture);
    textures_.Remove(id);
}

// ---- text

FontId SdlBackend::LoadFont(const std::string& path, int pixelSize, std::string& error) {
    return glyphs_.Load(path, pixelSize, error);
}

TextureId SdlBackend::CreatePage(int width, int height) {
    LibraryCalls::Scope sdl;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture == nullptr) {
        Log::Error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                   " page for glyphs: " + SDL_GetError());
        return 0;
    }
    // Transparent white, so that filtering at a glyph's edges blends with no dark fringe.
    std::vector<uint32_t> clear(static_cast<size_t>(width) * static_cast<size_t>(height), 0x00FFFFFFu);
    SDL_UpdateTexture(texture, nullptr, clear.data(), width * 4);
    return AddTexture(texture);
}

void SdlBackend::Upload(TextureId page, int x, int y, int width, int height, const uint32_t* argb, int pitch) {
    LibraryCalls::Scope sdl;
    const TextureEntry* entry = textures_.Find(page);
    if (entry == nullptr || entry->texture == nullptr) return;
    const SDL_Rect rect{x, y, width, height};
    if (SDL_UpdateTexture(entry->texture, &rect, argb, pitch) != 0) {
        Log::Error(std::string("cannot copy a glyph into its atlas page: ") + SDL_GetError());
    }
}

// ---- drawing

void SdlBackend::BeginFrame(Color clear) {
    LibraryCalls::Scope sdl;
    frameOpen_ = true;
    batch_.Clear();
    if (shot_ == Shot::Asked) {
        shot_ = Shot::Failed;
        shotTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kViewWidth,
                                        kViewHeight);
        if (shotTarget_ == nullptr || SDL_SetRenderTarget(renderer_, shotTarget_) != 0) {
            shotError_ = "cannot save '" + shotPath_ + "': the renderer cannot draw the frame into a texture (" +
                         SDL_GetError() + ")";
            if (shotTarget_ != nullptr) SDL_DestroyTexture(shotTarget_);
            shotTarget_ = nullptr;
        } else {
            shot_ = Shot::Drawing;
        }
    }
    // One clear of the whole window (or of the screenshot's target): the view's background and
    // the bars beside it are the same colour. The window shows nothing through, so the clear
    // colour's alpha is not used.
    clear_ = clear;
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlBackend::Draw(const Quad& quad) {
    if (quad.texture == 0) {
        batch_.AddQuad(quad, {});
        return;
    }
    const TextureEntry* entry = textures_.Find(quad.texture);
    if (entry != nullptr && entry->texture != nullptr) batch_.AddQuad(quad, entry->info);
}

void SdlBackend::DrawTriangles(TextureId texture, const Vertex* vertices, int count, BlendMode blend) {
    if (texture != 0) {
        const TextureEntry* entry = textures_.Find(texture);
        if (entry == nullptr || entry->texture == nullptr) return;
    }
    batch_.AddTriangles(texture, blend, vertices, count);
}

void SdlBackend::SendRuns() {
    LibraryCalls::Scope sdl;
    static_assert(sizeof(BatchVertex::Rgba8) == sizeof(SDL_Color) && sizeof(BatchVertex) == sizeof(SDL_Vertex),
                  "batch vertices are handed to SDL as they are");
    const std::vector<BatchRun>& runs = batch_.Runs();
    const BatchVertex* vertices = batch_.Vertices().data();
    const int32_t* indices = batch_.Indices().data();
    constexpr int stride = sizeof(BatchVertex);
    for (size_t i = static_cast<size_t>(batch_.SentRuns()); i < runs.size(); ++i) {
        const BatchRun& run = runs[i];
        SDL_Texture* texture = nullptr;
        if (run.texture != 0) {
            const TextureEntry* entry = textures_.Find(run.texture);
            if (entry == nullptr || entry->texture == nullptr) continue;
            texture = entry->texture;
            SDL_SetTextureBlendMode(texture, ToSdl(run.blend));
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, ToSdl(run.blend));
        }
        const BatchVertex* first = vertices + run.firstVertex;
        SDL_RenderGeometryRaw(renderer_, texture, &first->x, stride, reinterpret_cast<const SDL_Color*>(&first->color),
                              stride, &first->u, stride, run.vertexCount, indices + run.firstIndex, run.indexCount,
                              sizeof(int32_t));
    }
    batch_.MarkAllSent();
}

void SdlBackend::EndFrame() {
    LibraryCalls::Scope sdl;
    if (frameOpen_) {
        SendRuns();
        counts_ = batch_.Counts();
        if (shot_ == Shot::Drawing) SaveShot();
    }
    frameOpen_ = false;
    pacer_.PresentBegins();
    SDL_RenderPresent(renderer_);
    pacer_.PresentReturned();
}

void SdlBackend::SaveShot() {
    LibraryCalls::Scope sdl;
    shot_ = Shot::Failed;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kViewWidth, kViewHeight, 24, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) {
        shotError_ = "cannot save '" + shotPath_ + "': no memory for the picture (" + SDL_GetError() + ")";
    } else if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) != 0) {
        shotError_ = "cannot save '" + shotPath_ + "': reading the frame failed (" + SDL_GetError() + ")";
    }
    // The frame is shown in the window as any other.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear_.r), ToByte(clear_.g), ToByte(clear_.b), 255);
    SDL_RenderClear(renderer_);  // the bars
    SDL_SetTextureBlendMode(shotTarget_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(shotTarget_, SDL_ScaleModeLinear);
    SDL_RenderCopy(renderer_, shotTarget_, nullptr, nullptr);
    if (surface != nullptr && shotError_.empty() && PngFile::Save(*surface, shotPath_, shotError_)) shot_ = Shot::Saved;
    if (surface != nullptr) SDL_FreeSurface(surface);
    SDL_DestroyTexture(shotTarget_);  // only this frame needs it
    shotTarget_ = nullptr;
}

bool SdlBackend::RequestScreenshot(const std::string& path, std::string& error) {
    if (!canDrawIntoTextures_) {
        error = "cannot save '" + path + "': this renderer cannot draw the frame into a texture";
        return false;
    }
    if (frameOpen_) {
        error = "cannot save '" + path + "': a frame is being drawn";
        return false;
    }
    shot_ = Shot::Asked;
    shotPath_ = path;
    shotError_.clear();
    return true;
}

bool SdlBackend::FinishScreenshot(std::string& error) {
    const Shot shot = shot_;
    shot_ = Shot::None;
    if (shot == Shot::Saved) return true;
    error = shot == Shot::Failed ? shotError_
            : shot == Shot::None ? std::string("no screenshot was asked for")
                                 : "cannot save '" + shotPath_ + "': no frame was drawn since it was asked for";
    return false;
}

// ---- controllers and cursor

void SdlBackend::Rumble(float lowStrength, float highStrength, uint32_t durationMs) {
    auto toMotor = [](float v) { return static_cast<uint16_t>(std::clamp(v, 0.0f, 1.0f) * 65535.0f + 0.5f); };
    for (const Controller& c : controllers_) {
        SDL_GameControllerRumble(c.controller, toMotor(lowStrength), toMotor(highStrength), durationMs);
    }
}

void SdlBackend::SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

bool SdlBackend::SetFullscreen(bool on, std::string& error) {
    LibraryCalls::Scope sdl;
    if (window_ == nullptr) {
        error = "there is no window";
        return false;
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        error = std::string(on ? "cannot make the window fullscreen: " : "cannot take the window out of fullscreen: ") +
                SDL_GetError();
        return false;
    }
    return true;
}

bool SdlBackend::Fullscreen() const {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace lf
