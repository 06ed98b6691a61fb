#include "bench/process_stats.h"

#include <malloc.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace bench {
namespace {

int64_t FirstNumberOf(const std::string& file) {
    std::ifstream in(file);
    int64_t value = 0;
    in >> value;
    return value;
}

// The libraries of a GL driver: Mesa's (its DRI drivers, gallium, its GLX and EGL), the LLVM that
// software GL compiles with, the GL dispatch libraries, a vendor's driver.
bool IsGlDriver(const std::string& path) {
    for (const char* part : {"/dri/", "libgallium", "libLLVM", "libGLX_mesa", "libEGL_mesa", "libglapi", "libGLdispatch",
                             "libGLX.so", "libGL.so", "libnvidia", "libvulkan_"}) {
        if (path.find(part) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

int64_t ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

int64_t ThreadScheduledNs() { return FirstNumberOf("/proc/thread-self/schedstat"); }

int64_t ProcessScheduledNs() {
    int64_t total = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec))
        total += FirstNumberOf((task.path() / "schedstat").string());
    return total;
}

Memory ReadMemory() {
    Memory m;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) m.residentMb = std::stod(line.substr(6)) / 1024.0;
    }
    // smaps: a header line per mapping (its path last), then its sizes.
    std::ifstream smaps("/proc/self/smaps");
    bool gl = false;
    for (std::string line; std::getline(smaps, line);) {
        if (line.empty()) continue;
        if (line.find('-') < line.find(' ') && line.find(':') > line.find(' ')) {
            gl = IsGlDriver(line);
        } else if (gl && line.rfind("Rss:", 0) == 0) {
            m.glDriverMb += std::stod(line.substr(4)) / 1024.0;
        }
    }
    const struct mallinfo2 heap = mallinfo2();
    m.heapInUseMb = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
    m.heapHeldMb = static_cast<double>(heap.arena + heap.hblkhd) / (1024.0 * 1024.0);
    return m;
}

}  // namespace bench
