// Shared wait objects for timed tasks, so that waiting never builds a new one each time:
//   co_await Yielders::Get(0.5f);
//   co_await Yielders::EndOffFrame();
#pragma once
#include <unordered_map>

#include "engine/task/task.h"

class Yielders {
public:
    // The shared game-time wait for `seconds` rounded to hundredths (halves to even, so 0.125
    // is 0.12 and 1.001 is 1). Equal rounded durations give the same object.
    static const lf::WaitFor& Get(float seconds);
    // The shared wait that resumes a task at the end of the current frame.
    static const lf::WaitFor& EndOffFrame();

    // The cache key of a duration: rounded to two decimals in double precision, as a float.
    static float Key(float seconds);
    // Distinct durations cached so far.
    static size_t CachedCount();

private:
    static std::unordered_map<float, lf::WaitFor>& TimeInterval();
};
