// Where the frames of timed tasks live: blocks in a few sizes, kept on free lists when a task
// ends and given to the next task of that size, so that starting and ending tasks in a steady
// frame takes nothing from the heap. Each thread has a store of its own, made on first use and
// never taken down, and every block goes back to the store it came from, so a frame may
// outlive the engine (or the scheduler) that ran it. Blocks are never handed back to the heap.
#pragma once
#include <cstddef>
#include <cstdint>

namespace lf {

class FrameStore {
public:
    // The largest frame the store keeps; a larger one comes from the heap and goes back to it.
    static constexpr size_t kLargestBlock = 4096;

    // The calling thread's store.
    static FrameStore& ForThisThread();

    // A block of at least `size` bytes, aligned as operator new aligns, from this thread's store.
    static void* Allocate(size_t size);
    // Gives a block from Allocate back to its store. Null is ignored. A block is freed on the
    // thread that took it (the engine's): stores are not shared between threads.
    static void Free(void* block) noexcept;

    // Blocks made so far, of every size; a block that was freed and taken again counts once.
    size_t BlocksMade() const { return blocksMade_; }
    // Blocks taken and not yet freed (frames from the heap not counted).
    size_t BlocksInUse() const { return blocksInUse_; }

    FrameStore(const FrameStore&) = delete;
    FrameStore& operator=(const FrameStore&) = delete;

private:
    static constexpr int kClasses = 7;  // 64, 128, ... 4096 bytes
    // Before each block: whose it is, and its size class.
    struct alignas(alignof(std::max_align_t)) Header {
        FrameStore* store = nullptr;  // null: taken from the heap
        Header* nextFree = nullptr;
        int sizeClass = 0;
    };
    struct alignas(alignof(std::max_align_t)) Chunk {
        Chunk* next = nullptr;
    };

    FrameStore() = default;
    static int ClassOf(size_t size);
    static size_t PayloadOf(int sizeClass) { return size_t{64} << sizeClass; }
    void* Take(int sizeClass);
    void Give(Header* header) noexcept;
    void Carve(int sizeClass);

    Header* free_[kClasses] = {};
    Chunk* chunks_ = nullptr;          // every chunk ever made, so none is ever lost
    FrameStore* nextStore_ = nullptr;  // every store ever made, likewise
    size_t blocksMade_ = 0;
    size_t blocksInUse_ = 0;
};

}  // namespace lf
