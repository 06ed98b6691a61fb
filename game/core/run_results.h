// The best accuracy and grade of every song and difficulty (and of every Story chapter), kept
// under "Results" in the preference store, beside the player record and apart from it:
//   {"free": {"Pulse Runner": {"HARD": {"accuracy": 0.9375, "grade": "A"}}},
//    "story": {"Neon Alley": {...}}, "user": {"my_song": {...}}}
// Catalogue songs and chapters by name, the player's own songs by their folder's name, so that
// a result stays with its song wherever a catalogue places it. Keys the game does not know are
// kept as they are.
#pragma once
#include <string>

#include "game/core/difficult.h"
#include "game/core/run_grade.h"

class StoredSection;

class RunResults {
public:
    static constexpr const char* kKey = "Results";

    enum class Kind { Free, Story, User };

    struct Best {
        bool any = false;  // false: nothing stored (or nothing readable)
        double accuracy = 0;
        Grade grade = Grade::D;
    };

    static Best BestOf(Kind kind, const std::string& name, Difficult diff);
    // Keeps `accuracy` and `grade` for the song when no better accuracy is stored; true when it
    // did. The store holds it from then on, and its next save writes it.
    static bool Record(Kind kind, const std::string& name, Difficult diff, double accuracy, Grade grade);

private:
    // The section of the current run; null outside a run.
    static StoredSection* Section();
};
