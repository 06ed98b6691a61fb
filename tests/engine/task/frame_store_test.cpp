// The store of task frames: blocks of every size are aligned and whole, a freed block is the
// next one given for its size, and tasks started and ended frame after frame (or stopped
// while they wait) reuse their frames instead of making new ones, even across engines.
#include "engine/task/frame_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>

#include "engine/task/task.h"
#include "tests/support/headless_game.h"

namespace {

using lf::FrameStore;
using lf::Task;

TEST(FrameStore, BlocksAreAlignedWholeAndReusedBySize) {
    struct Case {
        size_t size;
        bool kept;  // by the store, rather than the heap
    };
    const Case cases[] = {{1, true},    {64, true},   {65, true},      {200, true},
                          {1000, true}, {4096, true}, {4097, false}, {100000, false}};
    FrameStore& store = FrameStore::ForThisThread();
    for (const Case& c : cases) {
        const size_t inUse = store.BlocksInUse();
        void* block = FrameStore::Allocate(c.size);
        ASSERT_NE(block, nullptr) << c.size << " bytes";
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u)
            << c.size << " bytes: expected aligned as operator new aligns, got " << block;
        std::memset(block, 0xAB, c.size);  // the sanitizer checks every byte is ours
        EXPECT_EQ(store.BlocksInUse(), inUse + (c.kept ? 1 : 0)) << c.size << " bytes";
        FrameStore::Free(block);
        EXPECT_EQ(store.BlocksInUse(), inUse) << c.size << " bytes: expected the block given back";
        if (!c.kept) continue;

        const size_t made = store.BlocksMade();
        void* again = FrameStore::Allocate(c.size);
        EXPECT_EQ(again, block) << c.size << " bytes: expected the freed block given again, got another";
        EXPECT_EQ(store.BlocksMade(), made) << c.size << " bytes: expected no new block made";
        FrameStore::Free(again);
    }
    FrameStore::Free(nullptr);
}

class Runner : public lf::Component {};

// Waits one frame and ends.
Task Blink(int& ends) {
    co_await lf::WaitNextFrame();
    ++ends;
}

// Waits for as long as it is let.
Task Forever() {
    for (;;) co_await lf::WaitNextFrame();
}

TEST(TaskFrames, TasksStartedAndEndedEveryFrameReuseTheirFrames) {
    lf::test::HeadlessGame game;
    Runner* runner = game.CreateObject("Runner")->AddComponent<Runner>();
    FrameStore& store = FrameStore::ForThisThread();
    int ends = 0;
    const size_t idle = store.BlocksInUse();
    size_t made = 0;
    for (int i = 0; i < 1000; ++i) {
        // Three at a time, each waiting for the next frame and ending in it.
        for (int k = 0; k < 3; ++k) runner->StartTask(Blink(ends));
        ASSERT_EQ(store.BlocksInUse() - idle, 3u) << "on frame " << i
                                                  << ": expected the three waiting tasks' frames from the store, got "
                                                  << store.BlocksInUse() - idle;
        if (i == 0) made = store.BlocksMade();
        ASSERT_EQ(store.BlocksMade(), made)
            << "on frame " << i << ": expected " << made << " blocks made, got " << store.BlocksMade();
        game.RunFrames(1);
        ASSERT_EQ(store.BlocksInUse(), idle) << "on frame " << i << ": expected the ended tasks' frames given back";
    }
    EXPECT_EQ(ends, 3000) << "expected every task to have run to its end";

    // Stopped while it waits, or never started: the frame goes back all the same.
    const size_t before = store.BlocksInUse();
    lf::TaskHandle waiting = runner->StartTask(Forever());
    EXPECT_EQ(store.BlocksInUse(), before + 1) << "expected one frame taken, got " << store.BlocksInUse() - before;
    runner->StopTask(waiting);
    { Task unstarted = Forever(); }
    EXPECT_EQ(store.BlocksInUse(), before) << "expected the stopped and the unstarted task's frames given back";
}

TEST(TaskFrames, AFrameOutlivesTheEngineThatMadeIt) {
    FrameStore& store = FrameStore::ForThisThread();
    const size_t before = store.BlocksInUse();
    std::optional<Task> kept;
    {
        lf::test::HeadlessGame game;
        game.CreateObject("Runner")->AddComponent<Runner>()->StartTask(Forever());
        kept.emplace(Forever());
        game.RunFrames(2);
    }
    EXPECT_EQ(store.BlocksInUse(), before + 1)
        << "expected the running task's frame freed with its engine and the kept one still taken";
    kept.reset();
    EXPECT_EQ(store.BlocksInUse(), before) << "expected the kept frame given back after its engine is gone";
}

}  // namespace
