/*
 * Keeps one process-wide counter that rises with each allocation seen, read through
 * AllocationsSoFar. The preprocessor picks what raises it: the sanitizer's malloc hook when
 * __SANITIZE_ADDRESS__ is defined, otherwise replacements of the global operator new and delete.
 * Nothing lowers or resets it, so a test reads it before and after a stretch of code and compares.
 */
#include "tests/support/allocation_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

std::atomic<uint64_t> gAllocations{0};

}  // namespace

#if defined(__SANITIZE_ADDRESS__)

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));

namespace {

// Runs inside the allocation itself, so it must not allocate. Relaxed order is enough because the
// count publishes no other data.
void OnMalloc(const volatile void* /*ptr*/, size_t /*size*/) { gAllocations.fetch_add(1, std::memory_order_relaxed); }
void OnFree(const volatile void* /*ptr*/) {}

// Installed before main, so that nothing is missed.
[[maybe_unused]] const int gHooked = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);

}  // namespace

#else

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would pass for a failure here, so a zero size asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
// Replaced along with new: that memory comes from malloc and must go back through free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

#endif

namespace lf::test {

uint64_t AllocationsSoFar() { return gAllocations.load(std::memory_order_relaxed); }

}  // namespace lf::test
