// How well a run was played: its accuracy (the caught notes weighted perfect 1 and good 0.5, over
// all the player's notes of the run) and the grade it earns, S from 95%, A from 85%, B from 70%,
// C from 50%, D below. Worked out in whole half-points, so a threshold is met exactly.
#pragma once
#include <cstdint>
#include <string>

#include "engine/json/enum_traits.h"
#include "engine/math/vec.h"

enum class Grade : int32_t { S = 0, A = 1, B = 2, C = 3, D = 4 };

template <>
struct lf::EnumTraits<Grade> {
    static constexpr EnumEntry<Grade> entries[] = {
        {"S", Grade::S}, {"A", Grade::A}, {"B", Grade::B}, {"C", Grade::C}, {"D", Grade::D}};
};

class RunGrade {
public:
    // The lowest accuracy, in percent, of S, A, B and C; anything below C's is D.
    static constexpr int32_t kThresholds[] = {95, 85, 70, 50};

    // 0 to 1; a run without a note of the player's missed nothing, and is 1.
    static double Accuracy(int32_t perfect, int32_t good, int32_t notes);
    static Grade Of(int32_t perfect, int32_t good, int32_t notes);
    // The grade of an accuracy of 0 to 1 (a stored one).
    static Grade OfAccuracy(double accuracy);
    // "93.7%": the accuracy in percent, cut (never rounded up) to a tenth.
    static std::string Percent(double accuracy);
    static std::string Percent(int32_t perfect, int32_t good, int32_t notes);
    // The colour a grade is shown in (gold, green, blue, orange, red).
    static lf::Color ColorOf(Grade grade);
};
