/*
 * Turns the choice of headless or SDL into a live back-end, and reads back from it what benchmarks
 * report about a frame or its renderer.
 */
#include "bench/backends.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/sdl/sdl_backend.h"

namespace bench {

std::string Suffix(On on) { return on == On::Sdl ? "/sdl" : ""; }

bool HaveDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

// SDL hints are process-wide and outlive a back-end, so the Game case clears the hint; otherwise
// its window would inherit "software" from an earlier one.
std::unique_ptr<lf::Backend> MakeBackend(On on, std::string& error, WindowRenderer renderer) {
    if (on == On::Headless) return std::make_unique<lf::HeadlessBackend>();
    // SDL_RENDER_DRIVER, when set, has the last word over the hint.
    if (renderer == WindowRenderer::Software) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    else SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    return lf::SdlBackend::Create(error);
}

bool DisplayPacedLastFrame(const lf::Backend& backend) {
    // The cast holds because MakeBackend makes just two kinds: whatever is not headless is an
    // SdlBackend. A third kind would need its own branch here and in RendererName.
    return !backend.IsHeadless() && static_cast<const lf::SdlBackend&>(backend).Pacer().DisplayPacedLastFrame();
}

std::string RendererName(const lf::Backend& backend) {
    if (backend.IsHeadless()) return "";
    return static_cast<const lf::SdlBackend&>(backend).RendererName();
}

void ReportFrameStats(benchmark::State& state, const lf::Backend& backend) {
    const lf::DrawCounts stats = backend.LastFrameDrawCounts();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["texture_binds"] = stats.textureBinds;
}

}  // namespace bench
