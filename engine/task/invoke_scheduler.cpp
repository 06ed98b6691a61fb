#include "engine/task/invoke_scheduler.h"

#include <limits>

#include "engine/time/game_clock.h"

namespace lf {

InvokeScheduler::InvokeScheduler(const GameClock& clock) : clock_(clock) {
    entries_.reserve(256);
    freeSlots_.reserve(256);
}

void InvokeScheduler::Schedule(WorkOwner* owner, std::string_view name, double delay, double rate,
                               std::function<void()> fn, TimeLine line) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    e.owner = owner;
    e.name.assign(name);
    e.line = line;
    e.dueTicks = clock_.Ticks(line) + GameClock::ToTicks(delay < 0 ? 0 : delay);
    e.rateTicks = rate < 0 ? -1 : GameClock::ToTicks(rate);
    e.frameRegistered = clock_.FrameCount();
    e.order = nextOrder_++;
    e.fn = std::move(fn);
    e.live = true;
    ++live_;
    if (owner) owner->AddWork(WorkKind::Invoke);
}

void InvokeScheduler::Kill(Entry& e) {
    if (!e.live) return;
    e.live = false;
    if (e.owner) e.owner->RemoveWork(WorkKind::Invoke);
    e.owner = nullptr;
    e.fn = nullptr;
    --live_;
    freeSlots_.push_back(static_cast<uint32_t>(&e - entries_.data()));
}

void InvokeScheduler::Cancel(WorkOwner* owner, std::string_view name) {
    if (!owner || owner->WorkCount(WorkKind::Invoke) == 0) return;
    for (auto& e : entries_) {
        if (e.live && e.owner == owner && e.name == name) Kill(e);
    }
}

void InvokeScheduler::CancelAll(WorkOwner* owner) {
    if (!owner || owner->WorkCount(WorkKind::Invoke) == 0) return;
    for (auto& e : entries_) {
        if (e.live && e.owner == owner) Kill(e);
    }
}

bool InvokeScheduler::IsScheduled(const WorkOwner* owner, std::string_view name) const {
    if (!owner || owner->WorkCount(WorkKind::Invoke) == 0) return false;
    for (const auto& e : entries_) {
        if (e.live && e.owner == owner && e.name == name) return true;
    }
    return false;
}

void InvokeScheduler::RunDue() {
    const uint64_t frame = clock_.FrameCount();
    // Play time paused during this frame: calls on it wait for the resume.
    const bool playHeld = clock_.PlayPaused();
    // Repeatedly take the earliest due call, so that calls run in the order they fall due
    // and a call scheduled by another call this frame waits for a later frame.
    for (;;) {
        Entry* next = nullptr;
        for (auto& e : entries_) {
            if (!e.live || e.frameRegistered >= frame || e.dueTicks > clock_.Ticks(e.line)) continue;
            if (e.line == TimeLine::Play && playHeld) continue;
            // Across time lines, by how long ago each fell due.
            const int64_t late = clock_.Ticks(e.line) - e.dueTicks;
            const int64_t nextLate = next ? clock_.Ticks(next->line) - next->dueTicks : 0;
            if (!next || late > nextLate || (late == nextLate && e.order < next->order)) next = &e;
        }
        if (!next) return;
        size_t slot = static_cast<size_t>(next - entries_.data());
        if (next->rateTicks < 0) {
            std::function<void()> fn = std::move(next->fn);
            Kill(*next);
            if (fn) fn();
        } else {
            next->dueTicks += next->rateTicks > 0 ? next->rateTicks : 1;
            next->frameRegistered = frame;  // at most one repeat per frame
            // Move the callable out while it runs: the call may schedule more (and move the
            // entries) or cancel itself.
            const uint64_t order = next->order;
            std::function<void()> fn = std::move(next->fn);
            if (fn) fn();
            Entry& after = entries_[slot];
            if (after.live && after.order == order && !after.fn) after.fn = std::move(fn);
        }
    }
}

}  // namespace lf
