// What a run holds at the moment, for the driver's snapshot (`counts`): its objects, the sprites
// drawn, the trigger areas, the tasks, delayed calls and tweens waiting, and the heap in use. A
// long run that grows nothing keeps these flat from one play of a song to the next.
#pragma once
#include "engine/json/json_codec.h"

namespace lf {

class Engine;

class RunCounts {
public:
    // The keys of `counts`, in the snapshot's order.
    static constexpr const char* kKeys[] = {"objects", "sprites", "colliders", "tasks", "delayedCalls", "tweens", "heapBytes"};
    // One of them into `out`; false for a key it does not have.
    static bool Value(Engine& engine, std::string_view key, Json& out);
    // All of them.
    static Json All(Engine& engine);
    // Bytes of the heap allocated and not yet freed (the sanitizer's count in a sanitizer build,
    // whose run-time owns the heap).
    static size_t HeapBytes();
};

}  // namespace lf
