// Runs timed tasks: starts them, resumes those whose wait is over, and ends an owner's tasks
// when the world ends its work (its object deactivated or destroyed). A task that ends its own
// owner is destroyed once it has suspended, never while it runs.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/task/task.h"
#include "engine/task/work_owner.h"

namespace lf {

class GameClock;

class TaskScheduler final : public WorkScheduler {
public:
    explicit TaskScheduler(const GameClock& clock);
    ~TaskScheduler() override;
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    TaskHandle Start(WorkOwner* owner, Task task);
    void Stop(TaskHandle handle);
    void StopAll(WorkOwner* owner);
    void EndAllOf(WorkOwner& owner) override { StopAll(&owner); }
    bool IsRunning(TaskHandle handle) const;
    size_t CountFor(const WorkOwner* owner) const;
    size_t Count() const;

    // Frame step: tasks waiting on game time, real time, play time or the next frame.
    void RunDue();
    // Frame step: tasks waiting for the end of the frame.
    void RunEndOfFrame();

    // Called by a waiting task's awaiter.
    void SetWait(uint32_t slot, WaitKind kind, double seconds);

private:
    enum class State : uint8_t { Free, Running, Waiting, CancelRequested };
    struct Entry {
        Task::Handle handle;
        WorkOwner* owner = nullptr;
        uint32_t id = 0;
        State state = State::Free;
        WaitKind wait = WaitKind::None;
        int64_t wakeTicks = 0;
        uint64_t frameRegistered = 0;
        bool afterEndOfFrame = false;  // waited during this frame's end-of-frame step
    };

    void Resume(uint32_t slot);
    void Finish(uint32_t slot);
    void RunPass(bool endOfFrame);
    int FindSlot(uint32_t id) const;

    const GameClock& clock_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> freeSlots_;
    uint32_t nextId_ = 1;
    size_t live_ = 0;
    bool inEndOfFrame_ = false;
};

}  // namespace lf
