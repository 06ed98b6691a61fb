// Timed tasks: C++20 coroutines owned by a component's object. A task runs at once until
// its first wait, then resumes on later frames; deactivating or destroying its owner
// ends it where it waits, without resuming it.
//
//   Task Popup::Blink() {
//       co_await Wait(0.5f);        // game time (Component::Wait)
//       co_await WaitRealtime(1);   // real time, ignores the time scale
//       co_await WaitPlaytime(1);   // play time: holds while play is paused
//       co_await NextFrame();
//       co_await EndOfFrame();
//   }
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/task/frame_store.h"

namespace lf {

class TaskScheduler;

enum class WaitKind : uint8_t { None, GameTime, RealTime, PlayTime, NextFrame, EndOfFrame };

class Task {
public:
    struct promise_type {
        TaskScheduler* scheduler = nullptr;
        uint32_t slot = 0;

        // Frames come from the thread's recycled store: a task started every frame costs no heap.
        static void* operator new(std::size_t size) { return FrameStore::Allocate(size); }
        static void operator delete(void* frame) noexcept { FrameStore::Free(frame); }

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to a scheduler.
    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// Identifies a started task; stays valid (and reads as not running) after it ends.
struct TaskHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TaskHandle&) const = default;
};

// A wait the task hands to its scheduler. Reusable and shareable: awaiting it keeps no state.
struct WaitFor {
    WaitKind kind = WaitKind::GameTime;
    double seconds = 0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

using WaitForSeconds = WaitFor;

inline WaitFor WaitGame(double seconds) { return {WaitKind::GameTime, seconds}; }
inline WaitFor WaitRealtime(double seconds) { return {WaitKind::RealTime, seconds}; }
inline WaitFor WaitPlaytime(double seconds) { return {WaitKind::PlayTime, seconds}; }
inline WaitFor WaitNextFrame() { return {WaitKind::NextFrame, 0}; }
inline WaitFor WaitEndOfFrame() { return {WaitKind::EndOfFrame, 0}; }

}  // namespace lf
