// Counts heap allocations in the benchmark binary (operator new is replaced there), and reads
// how much of the C heap is in use, which also holds what the C libraries (SDL, FreeType) take.
#pragma once
#include <atomic>
#include <cstdint>

namespace bench {
extern std::atomic<uint64_t> gAllocations;
inline uint64_t Allocations() { return gAllocations.load(std::memory_order_relaxed); }
// Bytes handed out by malloc and not yet freed, by the C library's own account.
int64_t HeapBytesInUse();
}  // namespace bench
