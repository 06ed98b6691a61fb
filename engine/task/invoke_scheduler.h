// Delayed calls by name on an owner, on a time line of the game clock (game time by default;
// real time; or play time, which holds while play is paused): once or repeating, cancelled by name
// or all at once, and ended with the rest of the owner's work (its object deactivated or
// destroyed).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/task/work_owner.h"
#include "engine/time/game_clock.h"

namespace lf {

class InvokeScheduler final : public WorkScheduler {
public:
    explicit InvokeScheduler(const GameClock& clock);

    // `rate` < 0: once; otherwise repeats every `rate` seconds after the first call.
    void Schedule(WorkOwner* owner, std::string_view name, double delay, double rate, std::function<void()> fn,
                  TimeLine line = TimeLine::Game);
    void Cancel(WorkOwner* owner, std::string_view name);
    void CancelAll(WorkOwner* owner);
    void EndAllOf(WorkOwner& owner) override { CancelAll(&owner); }
    bool IsScheduled(const WorkOwner* owner, std::string_view name) const;
    size_t Count() const { return live_; }

    // Frame step: runs every call that is due, in the order they fall due.
    void RunDue();

private:
    struct Entry {
        WorkOwner* owner = nullptr;
        std::string name;
        int64_t dueTicks = 0;
        int64_t rateTicks = -1;
        TimeLine line = TimeLine::Game;
        uint64_t frameRegistered = 0;
        uint64_t order = 0;
        std::function<void()> fn;
        bool live = false;
    };
    void Kill(Entry& e);

    const GameClock& clock_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> freeSlots_;
    uint64_t nextOrder_ = 0;
    size_t live_ = 0;
};

}  // namespace lf
