#include "engine/backend/library_calls.h"

#include <time.h>

#include <atomic>

namespace lf {
namespace {
// Plain values, so that reading them needs nothing set up on a thread (an allocator may ask).
thread_local int tDepth = 0;
thread_local int64_t tCpuNs = 0;
std::atomic<bool> gTiming{false};

int64_t ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}
}  // namespace

LibraryCalls::Scope::Scope() {
    if (tDepth++ == 0 && gTiming.load(std::memory_order_relaxed)) start_ = ThreadCpuNs();
}

LibraryCalls::Scope::~Scope() {
    if (--tDepth == 0 && start_ != 0) tCpuNs += ThreadCpuNs() - start_;
}

bool LibraryCalls::Inside() { return tDepth > 0; }
void LibraryCalls::SetTiming(bool on) { gTiming.store(on, std::memory_order_relaxed); }
int64_t LibraryCalls::CpuNs() { return tCpuNs; }

}  // namespace lf
