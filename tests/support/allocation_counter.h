// Counts the heap allocations of the whole test process, for tests that show a steady path
// allocates nothing. Under the address sanitizer every allocation is seen (malloc and its kin
// too, C libraries included), through the sanitizer's allocation hooks; without it, those made
// through operator new.
#pragma once
#include <cstdint>

namespace lf::test {

// Allocations so far, on every thread.
uint64_t AllocationsSoFar();

}  // namespace lf::test
