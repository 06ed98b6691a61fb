/*
 * Keeps started coroutines in slots and drives them from two frame steps. Start takes over the
 * coroutine and runs it through Resume; a co_await inside it reaches SetWait through the scheduler
 * and slot stored in its promise, which records when it is due. RunDue and RunEndOfFrame scan the
 * slots and resume what is due, and Finish clears a slot and destroys its frame. A running task
 * may start or stop tasks, itself included, so Resume looks its entry up again afterwards.
 */
#include "engine/task/task_scheduler.h"

#include <string>

#include "engine/log/log.h"
#include "engine/time/game_clock.h"

namespace lf {

// Logs and returns, after which the coroutine goes to its final suspend, so Resume sees it as done
// and ends it like a task that returned.
void Task::promise_type::unhandled_exception() noexcept {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("A timed task failed: ") + e.what());
    } catch (...) {
        Log::Error("A timed task failed with an unknown exception");
    }
}

void WaitFor::await_suspend(Task::Handle h) const noexcept {
    auto& p = h.promise();
    p.scheduler->SetWait(p.slot, kind, seconds);
}

TaskScheduler::TaskScheduler(const GameClock& clock) : clock_(clock) {
    entries_.reserve(256);
    freeSlots_.reserve(256);
}

TaskScheduler::~TaskScheduler() {
    for (auto& e : entries_) {
        if (e.state != State::Free && e.handle) e.handle.destroy();
    }
}

TaskHandle TaskScheduler::Start(WorkOwner* owner, Task task) {
    if (!task.Valid()) return {};
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    uint32_t id = nextId_++;
    // Id 0 means no task, so the counter wraps from 4294967295 to 1.
    if (nextId_ == 0) nextId_ = 1;
    Entry& e = entries_[slot];
    e.handle = task.Release();
    e.owner = owner;
    e.id = id;
    e.state = State::Running;
    e.wait = WaitKind::None;
    e.frameRegistered = clock_.FrameCount();
    // The first co_await reads both, so they are set before the first resume.
    e.handle.promise().scheduler = this;
    e.handle.promise().slot = slot;
    ++live_;
    // Counted before the run: StopAll returns early at a count of 0 and would miss a task that
    // stops its owner's work before its first wait.
    if (owner) owner->AddWork(WorkKind::Task);
    Resume(slot);
    return {id};
}

void TaskScheduler::Resume(uint32_t slot) {
    entries_[slot].state = State::Running;
    Task::Handle h = entries_[slot].handle;
    h.resume();
    // entries_ may have grown while the task ran: index again.
    Entry& e = entries_[slot];
    // SetWait has turned a task that waits to Waiting. One still Running has ended, or suspended
    // on something other than a WaitFor, which nothing here would wake.
    if (h.done() || e.state == State::CancelRequested || e.state == State::Running) Finish(slot);
}

// The slot is cleared and freed before the frame is destroyed, because the destructors of the
// coroutine's locals run then and may call back into the scheduler.
void TaskScheduler::Finish(uint32_t slot) {
    Entry& e = entries_[slot];
    Task::Handle h = e.handle;
    if (e.owner) e.owner->RemoveWork(WorkKind::Task);
    e = Entry{};
    freeSlots_.push_back(slot);
    --live_;
    if (h) h.destroy();
}

void TaskScheduler::SetWait(uint32_t slot, WaitKind kind, double seconds) {
    Entry& e = entries_[slot];
    if (e.state == State::CancelRequested) return;
    e.state = State::Waiting;
    e.wait = kind;
    e.frameRegistered = clock_.FrameCount();
    // An end-of-frame wait from inside the end-of-frame step is for the next frame's.
    e.afterEndOfFrame = kind == WaitKind::EndOfFrame && inEndOfFrame_;
    // Deadlines are absolute on their own time line: 0.5 s from tick 90000 is due at tick 120000.
    if (kind == WaitKind::GameTime) e.wakeTicks = clock_.TimeTicks() + GameClock::ToTicks(seconds);
    if (kind == WaitKind::RealTime) e.wakeTicks = clock_.RealTimeTicks() + GameClock::ToTicks(seconds);
    if (kind == WaitKind::PlayTime) e.wakeTicks = clock_.PlayTimeTicks() + GameClock::ToTicks(seconds);
}

void TaskScheduler::RunPass(bool endOfFrame) {
    const uint64_t frame = clock_.FrameCount();
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.state != State::Waiting) continue;
        bool due = false;
        switch (e.wait) {
            // A wait made in this frame is not due before the next one, even for 0 seconds or in a
            // slot this pass has yet to reach.
            case WaitKind::GameTime: due = e.frameRegistered < frame && clock_.TimeTicks() >= e.wakeTicks; break;
            case WaitKind::RealTime: due = e.frameRegistered < frame && clock_.RealTimeTicks() >= e.wakeTicks; break;
            // Paused during this frame: what waits on play time waits for the resume.
            case WaitKind::PlayTime:
                due = e.frameRegistered < frame && !clock_.PlayPaused() && clock_.PlayTimeTicks() >= e.wakeTicks;
                break;
            case WaitKind::NextFrame: due = e.frameRegistered < frame; break;
            case WaitKind::EndOfFrame: due = endOfFrame && !(e.afterEndOfFrame && e.frameRegistered == frame); break;
            default: break;
        }
        // Without this the end-of-frame pass would also resume time and next-frame waits.
        if (endOfFrame != (e.wait == WaitKind::EndOfFrame)) due = false;
        if (due) Resume(static_cast<uint32_t>(i));
    }
}

void TaskScheduler::RunDue() { RunPass(false); }
void TaskScheduler::RunEndOfFrame() {
    inEndOfFrame_ = true;
    RunPass(true);
    inEndOfFrame_ = false;
}

int TaskScheduler::FindSlot(uint32_t id) const {
    if (id == 0) return -1;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].id == id && entries_[i].state != State::Free) return static_cast<int>(i);
    }
    return -1;
}

void TaskScheduler::Stop(TaskHandle handle) {
    int slot = FindSlot(handle.id);
    if (slot < 0) return;
    Entry& e = entries_[static_cast<size_t>(slot)];
    if (e.state == State::Running) {
        // Destroyed when it next suspends; no longer counted as its owner's, which may be
        // gone by then (a task that removes its own object).
        e.state = State::CancelRequested;
        if (e.owner) e.owner->RemoveWork(WorkKind::Task);
        e.owner = nullptr;
    } else if (e.state == State::Waiting) {
        Finish(static_cast<uint32_t>(slot));
    }
}

void TaskScheduler::StopAll(WorkOwner* owner) {
    if (!owner || owner->WorkCount(WorkKind::Task) == 0) return;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.owner != owner) continue;
        if (e.state == State::Running) {
            e.state = State::CancelRequested;  // as in Stop
            owner->RemoveWork(WorkKind::Task);
            e.owner = nullptr;
        } else if (e.state == State::Waiting) {
            Finish(static_cast<uint32_t>(i));
        }
    }
}

// A task stopped while it runs reads as not running from then on, though its frame lives until it
// suspends.
bool TaskScheduler::IsRunning(TaskHandle handle) const {
    int slot = FindSlot(handle.id);
    return slot >= 0 && entries_[static_cast<size_t>(slot)].state != State::CancelRequested;
}

size_t TaskScheduler::CountFor(const WorkOwner* owner) const { return owner ? owner->WorkCount(WorkKind::Task) : 0; }
size_t TaskScheduler::Count() const { return live_; }

}  // namespace lf
