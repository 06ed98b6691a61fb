// The three difficulties of a song's charts, in the order of Score::charts.
#pragma once

namespace songgen {

enum class Difficulty { Easy = 0, Normal = 1, Hard = 2 };

inline constexpr Difficulty kDifficulties[] = {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard};

inline const char* DifficultyName(Difficulty d) {
    return d == Difficulty::Easy ? "EASY" : d == Difficulty::Normal ? "NORMAL" : "HARD";
}

}  // namespace songgen
