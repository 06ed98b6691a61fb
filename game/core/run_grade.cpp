/*
 * Turns the counts of perfect and good catches into an accuracy, a grade and a percent text, and a
 * grade into its colour. The versions that take counts compare or divide in 64-bit whole numbers,
 * while those that take a stored accuracy work in doubles and add a tiny slack. Both grade
 * searches walk kThresholds from the highest down and use the index reached as the Grade value, so
 * the two orders must match.
 */
#include "game/core/run_grade.h"

#include <algorithm>
#include <cmath>

namespace {

// Half-points of a run and the most it could have made: a perfect catch is 2, a good one 1.
int64_t Points(int32_t perfect, int32_t good) { return 2 * int64_t{std::max(perfect, 0)} + std::max(good, 0); }
int64_t MostPoints(int32_t notes) { return 2 * int64_t{std::max(notes, 0)}; }

// Needs a value of zero or more: 937 gives "93.7%", 1000 gives "100.0%".
std::string TenthsPercent(int64_t permille) {
    return std::to_string(permille / 10) + "." + std::to_string(permille % 10) + "%";
}

}  // namespace

double RunGrade::Accuracy(int32_t perfect, int32_t good, int32_t notes) {
    const int64_t most = MostPoints(notes);
    if (most == 0) return 1.0;
    return std::min(1.0, static_cast<double>(Points(perfect, good)) / static_cast<double>(most));
}

Grade RunGrade::Of(int32_t perfect, int32_t good, int32_t notes) {
    const int64_t most = MostPoints(notes);
    const int64_t points = std::min(Points(perfect, good), most);
    for (int i = 0; i < 4; ++i) {
        // Both sides are scaled by 100 to avoid a division: 15 perfect and 4 good of 20 notes make
        // 34 of 40, and 3400 misses S (95 * 40 = 3800) but meets A (85 * 40 = 3400).
        if (most == 0 || points * 100 >= kThresholds[i] * most) return static_cast<Grade>(i);
    }
    return Grade::D;
}

Grade RunGrade::OfAccuracy(double accuracy) {
    for (int i = 0; i < 4; ++i) {
        if (accuracy * 100 >= kThresholds[i] - 1e-9) return static_cast<Grade>(i);
    }
    return Grade::D;
}

std::string RunGrade::Percent(double accuracy) {
    const double clamped = std::clamp(accuracy, 0.0, 1.0);
    // The slack keeps a product a hair under a whole tenth from losing it; 0.9375 still gives 937.
    return TenthsPercent(static_cast<int64_t>(std::floor(clamped * 1000 + 1e-9)));
}

std::string RunGrade::Percent(int32_t perfect, int32_t good, int32_t notes) {
    const int64_t most = MostPoints(notes);
    if (most == 0) return TenthsPercent(1000);
    return TenthsPercent(std::min(Points(perfect, good), most) * 1000 / most);
}

lf::Color RunGrade::ColorOf(Grade grade) {
    switch (grade) {
        case Grade::S: return {1.0f, 0.84f, 0.3f, 1};
        case Grade::A: return {0.45f, 0.95f, 0.6f, 1};
        case Grade::B: return {0.45f, 0.75f, 1.0f, 1};
        case Grade::C: return {1.0f, 0.66f, 0.3f, 1};
        case Grade::D: return {1.0f, 0.45f, 0.5f, 1};
    }
    return lf::Color::White();
}
