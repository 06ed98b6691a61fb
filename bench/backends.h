// The back-ends a benchmark runs on: always the headless one, and SDL's window too when there
// is a display to open it on (under Xvfb, say; SDL's software renderer unless SDL_RENDER_DRIVER
// names another, or the renderer the game picks). Frame benchmarks report what drawing a frame
// took besides its time.
#pragma once
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/backend/backend.h"

namespace bench {

enum class On { Headless, Sdl };

// "" for the headless back-end, "/sdl" for SDL: the suffix of a benchmark's name.
std::string Suffix(On on);
// Whether a window can be opened: DISPLAY or WAYLAND_DISPLAY is set.
bool HaveDisplay();
// Which renderer SDL's window draws with: SDL's software one, for benchmarks of the engine's
// drawing (unless SDL_RENDER_DRIVER names another), or the one the game picks.
enum class WindowRenderer { Software, Game };

// The back-end, or null with the reason in `error`.
std::unique_ptr<lf::Backend> MakeBackend(On on, std::string& error, WindowRenderer renderer = WindowRenderer::Software);
// The name of the renderer of SDL's window ("" headless).
std::string RendererName(const lf::Backend& backend);
// Whether the display paced the window's last frame (its present had waited), rather than the
// pacer's sleep; false headless.
bool DisplayPacedLastFrame(const lf::Backend& backend);
// The draw calls and texture binds of the back-end's last frame, as counters.
void ReportFrameStats(benchmark::State& state, const lf::Backend& backend);

// Each benchmark file registers its benchmarks for a back-end (called from main).
void RegisterStartupBenchmarks(On on);
void RegisterFrameBenchmarks(On on);
void RegisterUiBenchmarks(On on);
void RegisterPlayBenchmarks(On on);
void RegisterDriverBenchmarks(On on);
// Start-up with the largest chart and figure the game takes (headless only).
void RegisterBigInputBenchmarks();
// The sound path through OpenAL Soft's wave writer, in the window (with a display only).
void RegisterWaveBenchmarks();
// The two song tracks' start offset in OpenAL Soft's mix (needs no display).
void RegisterTrackStartBenchmarks();
// Instructions of a steady frame of play, only when run under valgrind's callgrind.
void RegisterCallgrindBenchmarks();

}  // namespace bench
