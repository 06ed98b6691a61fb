// The three source charts of a song, from its sung notes. HARD holds every sung note, the
// opponent's and the player's; a note sung for at least the difficulty's hold length is a hold
// of that length. NORMAL and EASY keep every note of the opponent (they are heard whatever the
// difficulty, and make the opponent sing) and fewer of the player's: NORMAL some of HARD's and
// EASY some of NORMAL's, so that each note of every chart is sung when it falls due. NORMAL
// takes notes on eighths (or three sixteenths long) at least half a beat and 0.22 s apart, EASY
// notes on beats (or a quarter long) a beat and 0.4 s apart; in the tutorial, notes on beats one
// and two beats apart. The longest notes are taken first, then those on the bar, then on
// beats, then the rest in time order, each only when the catcher can reach it from the notes
// taken around it (see ChartRules). One section a bar, the player's bars marked as theirs.
#pragma once
#include <array>
#include <vector>

#include "tools/song_gen/compose/difficulty.h"
#include "tools/song_gen/compose/duet_note.h"
#include "tools/song_gen/score.h"

namespace songgen {

class SongForm;
class TimeGrid;

class ChartWriter {
public:
    // EASY, NORMAL and HARD, in that order.
    static std::array<SourceChart, 3> Write(const std::vector<DuetNote>& notes, const SongForm& form,
                                            const TimeGrid& grid, bool tutorial);
};

}  // namespace songgen
