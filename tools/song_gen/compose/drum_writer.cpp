/*
 * Builds the percussion track bar by bar, turning the style's step patterns into timed hits and
 * adding crashes, fills and the closing hit on top. All notes pass through one helper, which
 * scales them by the section's energy and draws a small random shift for each. The order of the
 * calls therefore decides which shift a hit gets, and reordering them changes the part a seed
 * produces. Within a bar the lines are written one after another, so the notes are sorted by time
 * at the end.
 */
#include "tools/song_gen/compose/drum_writer.h"

#include <algorithm>
#include <cmath>

#include "tools/song_gen/compose/rng.h"
#include "tools/song_gen/compose/song_form.h"
#include "tools/song_gen/compose/style.h"
#include "tools/song_gen/compose/time_grid.h"

namespace songgen {

namespace {

constexpr int kKick = 36, kSnare = 38, kCrash = 49, kTomHigh = 50, kTomMid = 47, kTomLow = 45, kTomFloor = 43;
constexpr int kToms[4] = {kTomHigh, kTomMid, kTomLow, kTomFloor};
constexpr double kHitSeconds = 0.12;

// Characters other than these three give 0, which `hit` drops as silence.
int Velocity(char c) { return c == 'X' ? 112 : c == 'x' ? 90 : c == 'g' ? 46 : 0; }

}  // namespace

Part DrumWriter::Write(const SongForm& form, const Style& style, const TimeGrid& grid, Rng& rng) {
    Part part;
    part.name = "drums";
    part.channel = 9;
    part.program = 0;
    part.volume = 100;
    part.pan = 64;

    auto hit = [&](int step, int key, int velocity, double energy) {
        // Leaving before the random draw means that silent steps use up no random numbers.
        if (velocity <= 0) return;
        // An 'x' (90) at energy 0.5 becomes 90 * 0.86 = 77.4 before the random shift. The clamp
        // keeps the result a sounding MIDI velocity, as 0 would mean note off.
        const double scaled = velocity * (0.72 + 0.28 * energy) + (rng.Unit() - 0.5) * 10;
        part.notes.push_back(PartNote{grid.At(step), kHitSeconds, key, std::clamp(static_cast<int>(std::lround(scaled)), 1, 127)});
    };
    // Plays steps 0 to upTo - 1 of each line. A pattern shorter than that simply ends; it is not
    // repeated.
    auto play = [&](const std::vector<DrumLine>& lines, int bar, int upTo, double energy) {
        for (const DrumLine& line : lines)
            for (int s = 0; s < upTo && s < static_cast<int>(line.pattern.size()); ++s)
                hit(bar * TimeGrid::kStepsPerBar + s, line.key, Velocity(line.pattern[s]), energy);
    };

    for (const FormSection& section : form.Sections()) {
        for (int b = 0; b < section.bars; ++b) {
            const int bar = section.firstBar + b;
            const bool lastBar = b == section.bars - 1;
            const int start = bar * TimeGrid::kStepsPerBar;
            const double energy = section.energy;

            if (section.kind == SectionKind::Outro && lastBar) {  // the final hit
                hit(start, kCrash, 118, 1.0);
                hit(start, kKick, 118, 1.0);
                continue;
            }
            // The fill takes the last beat of a section (not of the intro's first bars).
            const bool fill = lastBar && section.kind != SectionKind::Outro;
            // Stopping the pattern after step 11 leaves steps 12 to 15 free, so that the fill does
            // not sound on top of the groove.
            const int upTo = fill ? 12 : 16;
            // An intro of four bars or more changes to the groove halfway: with four bars, from b
            // = 2 on. A shorter one stays light throughout.
            const bool groove = section.kind == SectionKind::Verse || section.kind == SectionKind::Chorus ||
                                section.kind == SectionKind::Outro ||
                                (section.kind == SectionKind::Intro && section.bars >= 4 && b >= section.bars / 2);
            play(groove ? style.groove : style.light, bar, upTo, energy);
            if (section.kind == SectionKind::Chorus) play(style.chorusExtra, bar, upTo, energy);
            const bool opens = b == 0 && (section.kind == SectionKind::Chorus || section.kind == SectionKind::Outro);
            // A section marked `last` gets a crash at its middle bar too, for instance at b = 4 of
            // eight.
            if (opens || (section.last && b == section.bars / 2)) hit(start, kCrash, 108, energy);

            if (fill) {
                const int kind = rng.Below(3);
                for (int s = 12; s < 16; ++s) {
                    // The fill swells towards the next section: 78, 90, 102, 114 over the four
                    // steps. Kind 2 plays only steps 12 and 14, at 84 and 108.
                    const int v = 78 + (s - 12) * 12;
                    if (kind == 0) hit(start + s, kSnare, v, energy);
                    if (kind == 1) hit(start + s, kToms[s - 12], v, energy);
                    if (kind == 2 && s % 2 == 0) hit(start + s, s == 12 ? kSnare : kTomLow, v + 6, energy);
                }
                hit(start + 12, kKick, 96, energy);
            }
        }
    }
    // The stable sort keeps hits that share a start time in the order they were written.
    std::stable_sort(part.notes.begin(), part.notes.end(), [](const PartNote& a, const PartNote& b) { return a.start < b.start; });
    return part;
}

}  // namespace songgen
