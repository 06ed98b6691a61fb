/*
 * Reads the engine's live counters by key, one at a time through Value or together through All,
 * which runs Value over kKeys.
 */
#include "engine/app/run_counts.h"

#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's run-time has it (its header is not among GCC's).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/app/engine.h"

namespace lf {

size_t RunCounts::HeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
    // Blocks the allocator maps on their own are not part of uordblks, so hblkhd is added to
    // include large allocations.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#else
    return 0;
#endif
}

// An unknown key leaves `out` untouched.
bool RunCounts::Value(Engine& engine, std::string_view key, Json& out) {
    if (key == "objects") out = engine.GetWorld().ObjectCount();
    else if (key == "sprites") out = engine.Render().SpriteCount();
    else if (key == "colliders") out = engine.Physics().ColliderCount();
    else if (key == "tasks") out = engine.Tasks().Count();
    else if (key == "delayedCalls") out = engine.Invokes().Count();
    else if (key == "tweens") out = engine.Tweens().ActiveCount();
    else if (key == "heapBytes") out = HeapBytes();
    else return false;
    return true;
}

Json RunCounts::All(Engine& engine) {
    Json counts = Json::object();
    // Indexing creates the entry as null and Value fills it in place, so a key listed without a
    // branch in Value would stay null.
    for (const char* key : kKeys) Value(engine, key, counts[key]);
    return counts;
}

}  // namespace lf
