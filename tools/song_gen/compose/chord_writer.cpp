/*
 * Spells each bar's chord as pitches and plays them in a rhythm. Voicing or PowerChord gives the
 * pitches, and a figure of one character per step gives the strikes, sounded as full chords or one
 * tone at a time. The pad is written in the same pass over the bars but ignores the figure. Both
 * parts read the same Harmony and grid, so they change chord together.
 */
#include "tools/song_gen/compose/chord_writer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/song_gen/compose/harmony.h"
#include "tools/song_gen/compose/scale.h"
#include "tools/song_gen/compose/song_form.h"
#include "tools/song_gen/compose/style.h"
#include "tools/song_gen/compose/time_grid.h"

namespace songgen {

namespace {

// The chord's tones, each in the octave from `low`, from the bottom up.
std::vector<int> Voicing(const Chord& chord, const Scale& scale, int low) {
    std::vector<int> out;
    for (int d : chord.Degrees()) {
        // The tonic only needs to be roughly near, as the loops fold each tone into the twelve
        // semitones from `low`. With low 55, a 68 becomes 56 and a 50 becomes 62.
        int p = scale.Pitch(d, scale.TonicNear(low));
        while (p < low) p += 12;
        while (p >= low + 12) p -= 12;
        out.push_back(p);
    }
    // Folding can put the root above other tones. Sorting gives the arpeggio a rising order.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<int> PowerChord(const Chord& chord, const Scale& scale) {
    const int tonic = scale.TonicNear(40);
    int root = scale.Pitch(chord.root, tonic);
    // Measured before the root is folded into 40 to 51, so that shifting the root by octaves
    // leaves the interval as it was.
    const int fifth = scale.Pitch(chord.root + 4, tonic) - root;  // the scale's fifth above the root
    while (root < 40) root += 12;
    while (root >= 52) root -= 12;
    return {root, root + fifth, root + 12};
}

}  // namespace

std::vector<Part> ChordWriter::Write(const SongForm& form, const Harmony& harmony, const Scale& scale,
                                     const Style& style, const TimeGrid& grid) {
    Part chords;
    chords.name = "chords";
    chords.channel = 1;
    chords.program = style.chordProgram;
    chords.volume = 84;
    chords.pan = 44;
    Part pad;
    pad.name = "pad";
    pad.channel = 2;
    // A negative program means the style has no pad. The clamp keeps the field valid, and the part
    // is then left out of the result.
    pad.program = std::max(0, style.padProgram);
    pad.volume = 70;
    pad.pan = 84;

    for (const FormSection& section : form.Sections()) {
        for (int b = 0; b < section.bars; ++b) {
            const int bar = section.firstBar + b;
            const int start = bar * TimeGrid::kStepsPerBar;
            const Chord& chord = harmony.At(bar);
            const bool finalBar = section.kind == SectionKind::Outro && b == section.bars - 1;
            const bool held = finalBar || section.kind == SectionKind::Intro || section.kind == SectionKind::Bridge;
            std::string figure = held ? "x---------------" : style.comp;
            // An arpeggio keeps moving in eighths through the intro and bridge, but the final bar
            // stays one struck chord.
            if (held && style.arpeggio && !finalBar) figure = "x-x-x-x-x-x-x-x-";
            const double length = held ? 0.98 : style.compLength;
            std::vector<int> tones = style.powerChords ? PowerChord(chord, scale) : Voicing(chord, scale, 55);
            const int velocity = static_cast<int>(std::lround(78 * (0.75 + 0.25 * section.energy)));
            int arp = 0;
            for (int s = 0; s < static_cast<int>(figure.size()); ++s) {
                if (figure[s] != 'x') continue;
                int end = s + 1;
                while (end < static_cast<int>(figure.size()) && figure[end] == '-') ++end;
                const double t = grid.At(start + s);
                const double duration = (grid.At(start + end) - t) * length;
                if (style.arpeggio && !finalBar) {
                    // In the chorus every second run through the tones is an octave up. With three
                    // tones, notes 0 to 2 are low, 3 to 5 high, and 6 starts low again; the count
                    // restarts each bar.
                    const int octave = section.kind == SectionKind::Chorus && (arp / static_cast<int>(tones.size())) % 2 ? 12 : 0;
                    chords.notes.push_back(PartNote{t, duration, tones[arp % tones.size()] + octave, velocity});
                    ++arp;
                } else {
                    for (int p : tones) chords.notes.push_back(PartNote{t, duration, p, velocity});
                }
            }
            const bool padded = section.kind == SectionKind::Chorus || section.kind == SectionKind::Bridge || finalBar;
            if (style.padProgram >= 0 && padded) {
                const double t = grid.At(start);
                // The full bar, with no shortening factor, so the pad's chords meet without a gap.
                const double duration = grid.At(start + TimeGrid::kStepsPerBar) - t;
                for (int p : Voicing(chord, scale, 60))
                    pad.notes.push_back(PartNote{t, duration, p, static_cast<int>(std::lround(60 + 12 * section.energy))});
            }
        }
    }
    std::vector<Part> out = {chords};
    if (style.padProgram >= 0) out.push_back(pad);
    return out;
}

}  // namespace songgen
