// What the benchmark process costs, read from /proc and the C library: CPU time of the calling
// thread and of the whole process, the resident size, the GL driver's share of it (its mapped
// libraries, from /proc/self/smaps) and the C heap (mallinfo2).
#pragma once
#include <cstdint>

namespace bench {

// The calling thread's CPU time (its clock), nanoseconds.
int64_t ThreadCpuNs();
// The calling thread's time on a CPU by the scheduler's account (/proc/thread-self/schedstat).
int64_t ThreadScheduledNs();
// Every thread's of the process, added up (/proc/self/task/*/schedstat).
int64_t ProcessScheduledNs();

struct Memory {
    double residentMb = 0;   // VmRSS
    double glDriverMb = 0;   // resident in the mappings of the GL driver's libraries (Mesa, LLVM, ...)
    double heapInUseMb = 0;  // allocated and not yet freed (mallinfo2: uordblks + hblkhd)
    double heapHeldMb = 0;   // what the heap holds from the system (arena + hblkhd)
};
Memory ReadMemory();

}  // namespace bench
