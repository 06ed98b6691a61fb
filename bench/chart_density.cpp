/*
 * Walks the catalogue once, measures each chart by the span of its notes' start times and keeps
 * the best so far.
 */
#include "bench/chart_density.h"

#include <algorithm>
#include <cstddef>

#include "game/core/songs_manager.h"

namespace bench {

DensestChart DensestChart::Of(const SongsManager& songs, Difficult diff) {
    DensestChart best;
    for (size_t i = 0; i < songs.songAudio.size(); ++i) {
        const Song* chart = songs.GetSongData(songs.songAudio[i].song, diff);
        if (!chart) continue;
        int notes = 0, player = 0;
        float first = 0, last = 0;
        for (const Notes& section : chart->notes) {
            for (const SectionNotes& note : section.sectionData) {
                first = notes == 0 ? note.timeStart : std::min(first, note.timeStart);
                last = notes == 0 ? note.timeStart : std::max(last, note.timeStart);
                ++notes;
                if (section.mustHitSection) ++player;
            }
        }
        // The span is the divisor, so a lone note or notes all at one time give no rate. 101 notes
        // from 10 s to 60 s give 101 / 50 = 2.02.
        if (notes < 2 || last <= first) continue;
        const double perSecond = static_cast<double>(notes) / static_cast<double>(last - first);
        // Strictly greater, so the earlier song wins a tie.
        if (perSecond > best.notesPerSecond) best = {static_cast<int>(i), perSecond, notes, player};
    }
    return best;
}

}  // namespace bench
