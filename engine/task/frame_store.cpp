#include "engine/task/frame_store.h"

#include <atomic>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A free block's payload is out of bounds, so a frame used after its task ended is still caught.
#define LF_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define LF_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define LF_POISON(p, n) ((void)(p), (void)(n))
#define LF_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace lf {
namespace {

// Every store ever made: a store outlives its thread, so its blocks stay valid (and reachable).
std::atomic<FrameStore*> gStores{nullptr};

constexpr size_t kChunkBytes = 8192;  // carved into blocks of one size class

}  // namespace

FrameStore& FrameStore::ForThisThread() {
    thread_local FrameStore* store = nullptr;
    if (store == nullptr) {
        store = new FrameStore();
        store->nextStore_ = gStores.load(std::memory_order_relaxed);
        while (!gStores.compare_exchange_weak(store->nextStore_, store, std::memory_order_release,
                                              std::memory_order_relaxed)) {
        }
    }
    return *store;
}

int FrameStore::ClassOf(size_t size) {
    for (int c = 0; c < kClasses; ++c) {
        if (size <= PayloadOf(c)) return c;
    }
    return -1;
}

void* FrameStore::Allocate(size_t size) {
    const int sizeClass = ClassOf(size);
    if (sizeClass >= 0) return ForThisThread().Take(sizeClass);
    auto* header = new (::operator new(sizeof(Header) + size)) Header{};
    return header + 1;
}

void FrameStore::Free(void* block) noexcept {
    if (block == nullptr) return;
    Header* header = static_cast<Header*>(block) - 1;
    if (header->store == nullptr) {
        header->~Header();
        ::operator delete(header);
        return;
    }
    header->store->Give(header);
}

void* FrameStore::Take(int sizeClass) {
    if (free_[sizeClass] == nullptr) Carve(sizeClass);
    Header* header = free_[sizeClass];
    free_[sizeClass] = header->nextFree;
    header->nextFree = nullptr;
    header->store = this;
    ++blocksInUse_;
    LF_UNPOISON(header + 1, PayloadOf(sizeClass));
    return header + 1;
}

void FrameStore::Give(Header* header) noexcept {
    LF_POISON(header + 1, PayloadOf(header->sizeClass));
    header->nextFree = free_[header->sizeClass];
    free_[header->sizeClass] = header;
    --blocksInUse_;
}

void FrameStore::Carve(int sizeClass) {
    const size_t blockBytes = sizeof(Header) + PayloadOf(sizeClass);
    const size_t count = blockBytes * 2 <= kChunkBytes ? kChunkBytes / blockBytes : 2;
    auto* chunk = new (::operator new(sizeof(Chunk) + count * blockBytes)) Chunk{chunks_};
    chunks_ = chunk;
    auto* bytes = reinterpret_cast<unsigned char*>(chunk + 1);
    // Listed back to front, so blocks are taken in address order.
    for (size_t i = count; i-- > 0;) {
        auto* header = new (bytes + i * blockBytes) Header{this, free_[sizeClass], sizeClass};
        free_[sizeClass] = header;
        LF_POISON(header + 1, PayloadOf(sizeClass));
    }
    blocksMade_ += count;
}

}  // namespace lf
