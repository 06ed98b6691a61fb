// Counts every heap allocation of the benchmark process. The C library's allocation functions
// are replaced in the benchmark binary (see alloc_counter.cpp) and handed on to glibc's own, so
// what SDL, FreeType, the X libraries and the C library itself allocate is counted along with
// the engine's operator new. Under the address sanitizer, which owns malloc, only operator new
// is counted (CountsTheCLibrary() says which). Each is put down to the engine, to SDL and the GL
// driver, or to another thread. Also reads how much of the C heap is in use.
#pragma once
#include <cstdint>

namespace bench {
// Allocations so far: malloc, calloc, realloc, reallocarray, posix_memalign, aligned_alloc,
// memalign, valloc, pvalloc, and operator new (through malloc).
uint64_t Allocations();
// Blocks handed back so far (free, realloc to nothing, operator delete).
uint64_t Frees();
// The allocations so far by who made them: the engine (the main thread outside the back-ends'
// calls into SDL), SDL and the GL driver below it on the main thread (inside those calls, see
// engine/backend/library_calls.h), and every other thread (the GL driver's rasteriser threads,
// OpenAL Soft's mixer, picture decoders).
struct AllocationsBy {
    uint64_t engine = 0;
    uint64_t libraries = 0;
    uint64_t otherThreads = 0;
};
AllocationsBy AllocationsByWhom();
// The thread whose allocations are the engine's (main calls it first).
void MarkMainThread();
// Whether the C library's functions are counted (not under the sanitizers).
bool CountsTheCLibrary();
// Bytes handed out by malloc and not yet freed, by the C library's own account.
int64_t HeapBytesInUse();
}  // namespace bench
