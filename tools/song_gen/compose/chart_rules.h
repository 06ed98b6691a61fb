// What makes a chart playable with one finger, and the figures of each difficulty.
//
// The catcher goes where the finger is, so the limit is the finger: it moves the catcher at
// kCatcherSpeed world units a second, a lane (0.75 units, about a centimetre on a phone held
// upright) in 0.1 s and across all four lanes in 0.3 s. A flick is faster, but to catch a note
// the finger has to stop under its lane, and this is a pace a player keeps up for a whole song.
// So a player's note in another lane than the note before comes no sooner than the move
// between them after it, and after a hold, no sooner than that move after the hold lets go
// (as the game draws it: its trail is its length in beats × 2 world units, falling at the
// chart's speed). Two notes at one time are a chord the catcher takes only as two neighbouring
// lanes (between them it touches both); more, or lanes further apart, it cannot take.
#pragma once
#include <string>
#include <vector>

#include "tools/song_gen/compose/difficulty.h"
#include "tools/song_gen/score.h"

namespace songgen {

class ChartRules {
public:
    static constexpr double kLaneWidth = 0.75;          // world units between two lanes
    static constexpr double kCatcherSpeed = 7.5;        // world units a second
    static constexpr double kFallPerSpeed = 3.75;       // world units a second a note falls, per unit of speed
    static constexpr double kTrailPerBeat = 2.0;        // world units of a hold's trail per beat
    static constexpr double kChordMs = 1.0;             // notes closer than this are one chord

    struct Band {
        double low, high;
    };
    // The speeds of a difficulty: EASY 1.4 to 1.8, NORMAL 1.8 to 2.2, HARD 2.2 to 2.8.
    static Band SpeedBand(Difficulty d);
    // A song's speed at a difficulty: from the low end of the band at 80 bpm to its high end at
    // 170 bpm, in steps of 0.05.
    static double Speed(Difficulty d, double bpm);
    // The shortest sung note, in beats, that is a hold at a difficulty: HARD 1.5, NORMAL 2,
    // EASY 2.5.
    static double HoldBeats(Difficulty d);
    // The time a finger needs to move the catcher from one lane to another.
    static double MoveSeconds(double fromLane, double toLane);
    // When a hold of `holdMs` starting at `startMs` lets the catcher go, in seconds, as the game
    // plays it in a chart of `bpm` and `speed`.
    static double HoldEndSeconds(double startMs, double holdMs, double bpm, double speed);

    // A group of the player's notes at one time, as the catcher takes it.
    struct Catch {
        double timeMs = 0;
        double lane = 0;        // where the catcher stands: the lane, or between the two of a chord
        double releaseMs = 0;   // when its longest hold lets go (its time for taps)
    };
    // Whether `next` can be caught after `before`; otherwise why not.
    static bool CanFollow(const Catch& before, const Catch& next, std::string& why);

    // Every problem of a chart at a difficulty, one message each naming the section, the row
    // and its time: lanes other than 0 to 3, rows out of order, a speed outside the band,
    // sections other than 16 steps, chords the catcher cannot take, notes too close to move to.
    static std::vector<std::string> Problems(const SourceChart& chart, double bpm, Difficulty d);
};

}  // namespace songgen
