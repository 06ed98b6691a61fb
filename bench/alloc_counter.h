// Counts heap allocations in the benchmark binary (operator new is replaced there).
#pragma once
#include <atomic>
#include <cstdint>

namespace bench {
extern std::atomic<uint64_t> gAllocations;
inline uint64_t Allocations() { return gAllocations.load(std::memory_order_relaxed); }
}  // namespace bench
