// What a run's catches came to: its perfect and good catches, its misses and its longest
// streak of catches, over the player's notes of the run. A continue carries it on; a fresh run
// (a restart or a replay) starts it again. The notes a loss takes off the stage were never
// caught, so the win counts them with the misses: perfect, good and missed add up to every
// note of the player's.
#pragma once
#include <cstdint>

#include "game/core/run_grade.h"

class RunTally {
public:
    void Reset() { *this = RunTally{}; }
    void Catch(bool perfect);
    void Miss();

    int32_t Perfect() const { return perfect_; }
    int32_t Good() const { return good_; }
    // Every player note of the run that was not caught.
    int32_t Missed(int32_t notes) const;
    int32_t LongestStreak() const { return longest_; }
    double Accuracy(int32_t notes) const { return RunGrade::Accuracy(perfect_, good_, notes); }
    Grade GradeOf(int32_t notes) const { return RunGrade::Of(perfect_, good_, notes); }

private:
    int32_t perfect_ = 0;
    int32_t good_ = 0;
    int32_t misses_ = 0;
    int32_t streak_ = 0;
    int32_t longest_ = 0;
};
