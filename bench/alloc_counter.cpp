// The counting shim: malloc and the rest of its family are defined here, in the benchmark
// binary, so the dynamic linker binds every library of the process (those SDL opens later too)
// to these; each counts and passes the call on to glibc's allocator through its __libc_ entry
// points. operator new and delete are replaced too, as the only thing counted under the
// sanitizers, whose run-time keeps malloc for itself.
#include "bench/alloc_counter.h"

#include "engine/backend/library_calls.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define LF_COUNT_C_LIBRARY 0
#else
#define LF_COUNT_C_LIBRARY 1
#endif

namespace {
std::atomic<uint64_t> gAllocations{0};
std::atomic<uint64_t> gFrees{0};
std::atomic<uint64_t> gLibraries{0};
std::atomic<uint64_t> gOtherThreads{0};
thread_local bool tMainThread = false;  // plain, so that reading it allocates nothing
inline void CountAllocation() {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (!tMainThread) gOtherThreads.fetch_add(1, std::memory_order_relaxed);
    else if (lf::LibraryCalls::Inside()) gLibraries.fetch_add(1, std::memory_order_relaxed);
}
inline void CountFree() { gFrees.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

namespace bench {
uint64_t Allocations() { return gAllocations.load(std::memory_order_relaxed); }
uint64_t Frees() { return gFrees.load(std::memory_order_relaxed); }
AllocationsBy AllocationsByWhom() {
    AllocationsBy by;
    by.libraries = gLibraries.load(std::memory_order_relaxed);
    by.otherThreads = gOtherThreads.load(std::memory_order_relaxed);
    by.engine = gAllocations.load(std::memory_order_relaxed) - by.libraries - by.otherThreads;
    return by;
}
void MarkMainThread() { tMainThread = true; }
bool CountsTheCLibrary() { return LF_COUNT_C_LIBRARY != 0; }

int64_t HeapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
}
}  // namespace bench

#if LF_COUNT_C_LIBRARY

extern "C" {
// glibc's own allocator, under the names it keeps for allocators that wrap it.
void* __libc_malloc(size_t size);
void __libc_free(void* p);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);

void* malloc(size_t size) noexcept {
    CountAllocation();
    return __libc_malloc(size);
}

void free(void* p) noexcept {
    if (p == nullptr) return;
    CountFree();
    __libc_free(p);
}

void* calloc(size_t count, size_t size) noexcept {
    CountAllocation();
    return __libc_calloc(count, size);
}

void* realloc(void* p, size_t size) noexcept {
    if (p != nullptr && size == 0) {  // glibc frees the block and gives back null
        CountFree();
        return __libc_realloc(p, 0);
    }
    CountAllocation();  // a new block, or the old one grown or moved
    return __libc_realloc(p, size);
}

void* reallocarray(void* p, size_t count, size_t size) noexcept {
    size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(p, bytes);
}

int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
    if (alignment == 0 || (alignment & (alignment - 1)) != 0 || alignment % sizeof(void*) != 0) return EINVAL;
    CountAllocation();
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr) return ENOMEM;
    *out = p;
    return 0;
}

void* aligned_alloc(size_t alignment, size_t size) noexcept {
    if (alignment == 0 || (alignment & (alignment - 1)) != 0) {
        errno = EINVAL;
        return nullptr;
    }
    CountAllocation();
    return __libc_memalign(alignment, size);
}

void* memalign(size_t alignment, size_t size) noexcept {
    CountAllocation();
    return __libc_memalign(alignment, size);
}

void* valloc(size_t size) noexcept {
    CountAllocation();
    return __libc_valloc(size);
}

void* pvalloc(size_t size) noexcept {
    CountAllocation();
    return __libc_pvalloc(size);
}
}  // extern "C"

#endif  // LF_COUNT_C_LIBRARY

// operator new takes its memory from malloc: counted there, or here when malloc is not ours.
namespace {
inline void* Allocate(std::size_t size) noexcept {
    if (!LF_COUNT_C_LIBRARY) CountAllocation();
    return std::malloc(size ? size : 1);
}
inline void Release(void* p) noexcept {
    if (!LF_COUNT_C_LIBRARY && p != nullptr) CountFree();
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
