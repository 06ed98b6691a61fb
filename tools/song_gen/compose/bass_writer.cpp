/*
 * Turns a figure, a string with one character per step, into timed bass notes for each bar of the
 * form. For a bar it picks the figure, reads the chord roots of this bar and the next, then walks
 * the characters: a letter strikes a pitch and the dashes after it lengthen it. Times come from
 * the grid, so notes follow its swing.
 */
#include "tools/song_gen/compose/bass_writer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/song_gen/compose/harmony.h"
#include "tools/song_gen/compose/scale.h"
#include "tools/song_gen/compose/song_form.h"
#include "tools/song_gen/compose/style.h"
#include "tools/song_gen/compose/time_grid.h"

namespace songgen {

Part BassWriter::Write(const SongForm& form, const Harmony& harmony, const Scale& scale, const Style& style,
                       const TimeGrid& grid) {
    Part part;
    part.name = "bass";
    part.channel = 0;
    part.program = style.bassProgram;
    part.volume = 100;
    part.pan = 64;
    const int tonic = scale.TonicNear(36);

    for (const FormSection& section : form.Sections()) {
        for (int b = 0; b < section.bars; ++b) {
            const int bar = section.firstBar + b;
            const bool finalBar = section.kind == SectionKind::Outro && b == section.bars - 1;
            const bool light = section.kind == SectionKind::Intro || section.kind == SectionKind::Bridge;
            const std::string figure = finalBar ? "R---------------" : light ? "R-------R-------" : style.bass;
            const int root = harmony.At(bar).root;
            const int next = harmony.At(bar + 1).root;
            const double length = finalBar ? 1.0 : light ? 0.95 : style.bassLength;
            for (int s = 0; s < static_cast<int>(figure.size()); ++s) {
                const char c = figure[s];
                int pitch = 0;
                switch (c) {
                    case 'R': pitch = scale.Pitch(root, tonic); break;
                    // Intervals are counted in scale degrees, so root 5 asks for degree 9, past
                    // the octave, and the scale supplies the semitones.
                    case 'F': pitch = scale.Pitch(root + 4, tonic); break;
                    case 'O': pitch = scale.Pitch(root, tonic) + 12; break;
                    case 'T': pitch = scale.Pitch(root + 2, tonic); break;
                    // One degree below the next bar's root: if that is 4, this plays degree 3.
                    case 'A': pitch = scale.Pitch(next - 1, tonic); break;
                    default: continue;
                }
                // In "R-------R-------" the first note runs from step 0 to 8. Any other character
                // ends it too, and is a rest if it is no note letter.
                int end = s + 1;
                while (end < static_cast<int>(figure.size()) && figure[end] == '-') ++end;
                const int step = bar * TimeGrid::kStepsPerBar + s;
                const double start = grid.At(step);
                const double duration = (grid.At(bar * TimeGrid::kStepsPerBar + end) - start) * length;
                // Notes on the beat are stronger. At energy 0.5 the factor is 0.9, so an off-beat
                // note gets 79.
                const int velocity = static_cast<int>(std::lround((s % 4 == 0 ? 104 : 88) * (0.8 + 0.2 * section.energy)));
                part.notes.push_back(PartNote{start, duration, pitch, std::clamp(velocity, 1, 127)});
            }
        }
    }
    return part;
}

}  // namespace songgen
