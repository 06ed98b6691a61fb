// Where the stand-ins' events wait until they reach game code: on the main thread, a fixed
// number of frames after they were raised, in the order they were raised. Events may be raised
// from any thread (a worker thread's completion); RunDue runs on the main thread once a frame.
// An event raised while RunDue runs waits for a later frame; what is left when the queue goes
// is dropped without running.
#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace sdk {

class LocalEvents {
public:
    // `frames` ≥ 1: 1 is the next RunDue.
    void Post(int frames, std::function<void()> event);
    // Runs the events that are due, once a frame.
    void RunDue();
    size_t Pending() const;
    uint64_t Frame() const;

private:
    struct Waiting {
        uint64_t due;
        uint64_t order;
        std::function<void()> event;
    };
    mutable std::mutex mutex_;
    std::vector<Waiting> waiting_;
    std::vector<Waiting> running_;  // the due events of one RunDue, taken out of the lock
    uint64_t frame_ = 0;
    uint64_t order_ = 0;
};

}  // namespace sdk
