// The benchmarks: every one on the headless back-end, and the frame and UI ones in SDL's
// window too when there is a display.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "bench/alloc_counter.h"
#include "bench/backends.h"
#include "bench/song_bench.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::MarkMainThread();
    // Start-up first, so that the window's start is the process's first (nothing loaded yet).
    bench::RegisterStartupBenchmarks(bench::On::Headless);
    if (bench::HaveDisplay()) bench::RegisterStartupBenchmarks(bench::On::Sdl);
    bench::RegisterFrameBenchmarks(bench::On::Headless);
    bench::RegisterUiBenchmarks(bench::On::Headless);
    bench::RegisterPlayBenchmarks(bench::On::Headless);
    bench::RegisterDriverBenchmarks(bench::On::Headless);
    bench::RegisterBigInputBenchmarks();
    bench::RegisterTrackStartBenchmarks();
    bench::RegisterCallgrindBenchmarks();
    if (bench::HaveDisplay()) {
        bench::RegisterFrameBenchmarks(bench::On::Sdl);
        bench::RegisterUiBenchmarks(bench::On::Sdl);
        bench::RegisterPlayBenchmarks(bench::On::Sdl);
        bench::RegisterDriverBenchmarks(bench::On::Sdl);
        bench::RegisterWaveBenchmarks();
    }
    bench::RegisterSongBenchmarks();
    // The C library's own allocations count when the shim is in place.
    const uint64_t before = bench::Allocations();
    char* volatile probe = strdup("probe");
    free(probe);
    const bool counted = bench::Allocations() > before;
    benchmark::AddCustomContext("allocations_counted", !bench::CountsTheCLibrary() ? "operator new only (sanitizers)"
                                                       : counted ? "every allocation of the process"
                                                                 : "NOT the C library's: the shim is not in place");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
