/*
 * Copies the whole melody, sung and unsung notes alike, into one instrumental track in the same
 * order.
 */
#include "tools/song_gen/compose/lead_writer.h"

#include "tools/song_gen/compose/style.h"
#include "tools/song_gen/compose/time_grid.h"

namespace songgen {

Part LeadWriter::Write(const std::vector<MelodyNote>& melody, const Style& style, const TimeGrid& grid) {
    Part part;
    part.name = "lead";
    part.channel = 3;
    part.program = style.leadProgram;
    part.volume = 80;
    part.pan = 64;
    for (const MelodyNote& n : melody) {
        const bool own = n.voice == Voice::None;
        const double start = grid.At(n.step);
        // A note sounds for nine tenths of its written length, 0.45 s of 0.5 s, so that repeated
        // pitches stay apart; before a rest it sounds in full.
        const double duration = (grid.At(n.step + n.length) - start) * (n.rest ? 1.0 : 0.9);
        part.notes.push_back(PartNote{start, duration, n.pitch, own ? 96 : 52});
    }
    return part;
}

}  // namespace songgen
