/*
 * Picks the sung notes out of the melody and turns them, phrase by phrase, into timed notes with
 * lanes. A first pass collects them and finds the lowest and highest pitch of the whole song,
 * which the lane choice needs. Within a phrase all the lanes are settled before any duration,
 * because the release of a hold depends on the lane of the note after it. The notes come out in
 * the order of the melody.
 */
#include "tools/song_gen/compose/duet_writer.h"

#include <algorithm>
#include <cmath>

#include "tools/song_gen/compose/chart_rules.h"
#include "tools/song_gen/compose/lane_mapper.h"
#include "tools/song_gen/compose/time_grid.h"

namespace songgen {

namespace {

double Micro(double seconds) { return std::round(seconds * 1e6) / 1e6; }

}  // namespace

std::vector<DuetNote> DuetWriter::Write(const std::vector<MelodyNote>& melody, const TimeGrid& grid) {
    std::vector<const MelodyNote*> sung;
    // The bounds start crossed over so that the first sung note sets both. They cover both singers
    // together, not each voice on its own.
    int low = 127, high = 0;
    for (const MelodyNote& n : melody) {
        if (n.voice == Voice::None) continue;
        sung.push_back(&n);
        low = std::min(low, n.pitch);
        high = std::max(high, n.pitch);
    }

    std::vector<DuetNote> out;
    // Groups neighbouring notes with the same phrase index, so the notes of a phrase must stand
    // together in the melody. Each group holds at least one note, so `i` moves on every time.
    for (size_t i = 0; i < sung.size();) {
        size_t j = i;
        while (j < sung.size() && sung[j]->phrase == sung[i]->phrase) ++j;
        std::vector<double> starts;
        std::vector<int> pitches;
        for (size_t k = i; k < j; ++k) {
            // Rounded before the lanes are chosen, so that LaneMapper and the trimming below work
            // with the same start times that are written out.
            starts.push_back(Micro(grid.At(sung[k]->step)));
            pitches.push_back(sung[k]->pitch);
        }
        const std::vector<int> lanes = LaneMapper::Lanes(starts, pitches, low, high);
        for (size_t k = i; k < j; ++k) {
            const MelodyNote& m = *sung[k];
            const double start = starts[k - i];
            const double end = grid.At(m.step + m.length);
            double duration = end - start;
            // A note of 0.5 s gives up 0.05 s; from 0.6 s upwards the gap stays at 0.06 s.
            if (!m.rest) duration -= std::min(0.06, 0.1 * duration);  // a breath of a gap before the next syllable
            const bool next = k + 1 < j;
            if (next && duration >= ChartRules::HoldBeats(Difficulty::Hard) * grid.BeatSeconds()) {
                // A hold lets go in time for the catcher to reach the next note's lane.
                const double move = ChartRules::MoveSeconds(lanes[k - i], lanes[k - i + 1]);
                // When both notes share a lane there is nothing to travel, and the hold keeps its
                // length. The extra 0.01 s is slack on top of the travel time.
                if (move > 0) duration = std::min(duration, starts[k - i + 1] - start - move - 0.01);
            }
            // Trimming may have left too little, or even a negative length. The floor is 0.06 s,
            // but never more than the written length, so a note written 0.04 s long stays at that.
            duration = std::max(duration, std::min(kShortestSeconds, end - start));

            DuetNote note;
            note.sung.start = start;
            note.sung.duration = Micro(duration);
            note.sung.pitch = m.pitch;
            note.sung.lane = lanes[k - i];
            note.sung.player = m.voice == Voice::Player;
            note.step = m.step;
            note.length = m.length;
            note.phrase = m.phrase;
            out.push_back(note);
        }
        i = j;
    }
    return out;
}

}  // namespace songgen
