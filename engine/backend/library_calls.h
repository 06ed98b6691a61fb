// The back-ends' calls into the platform's libraries (SDL and, below it, the GL driver) for
// events, drawing, presenting and textures, marked on the calling thread so that a benchmark can
// tell what those libraries allocate and how long they take from what the engine does. Marking
// costs a counter on the thread; the time is read only while a benchmark asks for it.
#pragma once
#include <cstdint>

namespace lf {

class LibraryCalls {
public:
    // Marks a call (or a run of calls) into the libraries; scopes may nest.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        int64_t start_ = 0;
    };

    // Whether this thread is inside a marked call now.
    static bool Inside();
    // Whether the time of marked calls is added up (off unless a benchmark turns it on).
    static void SetTiming(bool on);
    // This thread's CPU time inside marked calls so far, in nanoseconds (with timing on).
    static int64_t CpuNs();
};

}  // namespace lf
