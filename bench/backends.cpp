#include "bench/backends.h"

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

std::unique_ptr<lf::Backend> MakeBackend(On on, std::string& error) {
    if (on == On::Headless) return std::make_unique<lf::HeadlessBackend>();
    return lf::SdlBackend::Create(error);
}

void ReportFrameStats(benchmark::State& state, const lf::Backend& backend) {
    const lf::DrawCounts stats = backend.LastFrameDrawCounts();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["texture_binds"] = stats.textureBinds;
}

}  // namespace bench
