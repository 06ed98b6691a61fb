/*
 * Writes the tune phrase by phrase in song order: first a rhythm, then a scale degree for each of
 * its notes, then steps and MIDI pitches. Later phrases lean on earlier ones: a chorus phrase
 * comes back whole, a verse phrase keeps its rhythm, and an answer may echo the call just before
 * it. For this, Write keeps the rhythm and degrees of every phrase until the end. All chance comes
 * from one Rng, so an added, dropped or moved draw changes everything after it for the same seed.
 */
#include "tools/song_gen/compose/melody_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "tools/song_gen/compose/harmony.h"
#include "tools/song_gen/compose/rng.h"
#include "tools/song_gen/compose/scale.h"
#include "tools/song_gen/compose/style.h"
#include "tools/song_gen/compose/time_grid.h"

namespace songgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// How a phrase ends: where its last note starts in its last two bars, and how long it is. A
// breath follows.
constexpr int kEnds[4][2] = {{24, 6}, {20, 8}, {20, 10}, {16, 12}};

// One-beat and two-beat figures: 'x' a note, '-' it goes on, '.' a rest; and how many notes a
// beat each makes.
struct Cell {
    const char* steps;
    // Set by hand and must agree with `steps`: "x-x---x-" has three notes in two beats, so 1.5.
    double perBeat;
};
// Each figure is four or eight steps long. As the endings also start on multiples of four, a half
// fills up exactly to its closing note.
constexpr Cell kCells[] = {
    {"x---", 1.0}, {"x-------", 0.5}, {"x-----x-", 1.0}, {"x---x---", 1.0}, {"x-x-", 2.0}, {"x-x---x-", 1.5},
    {"..x-", 1.0}, {"x--x", 2.0},     {"x-xx", 3.0},     {"xxx-", 3.0},     {"x.x-", 2.0},       {"x-x-x-x-", 2.0},
    {"x.xx", 3.0}, {"xxxx", 4.0},
};

// Scale degrees, both ends included; 0 is the melody's tonic and negative degrees lie below it.
struct Range {
    int low, high;
};

// Each range spans eight degrees, one more than the scale has, so every degree of the scale occurs
// in it at least once and a chord note can be found for a strong position.
Range RangeOf(SectionKind kind, Voice voice) {
    if (voice == Voice::None) return {3, 10};  // the lead's own phrases sit above the voices
    switch (kind) {
        case SectionKind::Chorus: return {0, 7};
        case SectionKind::Bridge: return {-2, 5};
        default: return {-3, 4};
    }
}

// Where the contour wants note `x` of a phrase (0 first, 1 last), around `center`.
double Contour(int shape, double x, double center, double amp) {
    // With center 3.5 and amp 2 the arch starts at 2.5, peaks at 4.5 in the middle and returns to
    // 2.5. The third shape peaks at x = 0.7 and is back at its starting height at x = 1.
    switch (shape) {
        case 0: return center + amp * (std::sin(kPi * x) - 0.5);                      // an arch
        case 1: return center + amp * (0.5 - x);                                       // a fall
        case 2: return center + amp * (x < 0.7 ? x / 0.7 - 0.5 : 0.5 - (x - 0.7) / 0.3);  // a rise, then home
        default: return center - amp * (std::sin(kPi * x) - 0.5);                      // a dip
    }
}

// Only `degree` is wrapped into the octave, so the set must hold wrapped degrees already.
bool Contains(const std::vector<int>& set, int degree) {
    for (int d : set)
        if (d == Scale::Wrap(degree)) return true;
    return false;
}

}  // namespace

MelodyWriter::MelodyWriter(const SongForm& form, const Harmony& harmony, const Scale& scale, const Style& style,
                           double bpm)
    : form_(form), harmony_(harmony), scale_(scale), style_(style), tempo_(bpm) {}

int MelodyWriter::TonicPitch(const Scale& scale) { return scale.TonicNear(62); }

// Draws the phrase as a string of steps, two bars at a time, and then reads the notes back from
// it. `bars` should be even: a leftover odd bar stays silent. A negative `ending` means one is
// drawn here; otherwise it is a row of kEnds.
MelodyWriter::Rhythm MelodyWriter::MakeRhythm(int bars, double density, int ending, Rng& rng) const {
    const double target = 1.3 + (density - 0.7) * 2.0;  // notes a beat
    std::vector<double> weights;
    // A bell curve around the target. At density 0.7 the target is 1.3 notes a beat: a figure of
    // 1.0 weighs about 0.86, one of 3.0 about 0.008, so unfitting figures are rare but possible.
    for (const Cell& c : kCells) weights.push_back(std::exp(-(c.perBeat - target) * (c.perBeat - target) / 0.6));

    const int total = bars * TimeGrid::kStepsPerBar;
    std::string steps(total, '.');
    const int halves = bars / 2;
    for (int h = 0; h < halves; ++h) {
        const int base = h * 32;
        const bool last = h == halves - 1;
        int endStart = base + 24, endLength = 4;  // the first half of a long phrase ends half open
        if (last) {
            // The phrase's last note, and a breath after it: busier styles end shorter.
            const double busy = std::max(0.0, density - 0.7);
            // Up to density 0.7 the weights are 0.5, 1, 1, 1; at 1.2 they are 1, 1, 1, 0.75. The
            // inner min keeps the last one from dropping below 0.5.
            const int e = ending >= 0 ? ending : rng.Weighted({0.5 + busy, 1.0, 1.0, 1.0 - 0.5 * std::min(1.0, busy)});
            endStart = base + kEnds[e][0];
            endLength = kEnds[e][1];
        }
        int pos = base;
        while (pos < endStart) {
            const int room = endStart - pos;
            int pick = -1;
            for (int tries = 0; tries < 16 && pick < 0; ++tries) {
                const int i = rng.Weighted(weights);
                // A figure longer than the room left would run into the closing note, so it is
                // drawn again. After 16 failed tries a plain one-beat note is used, which fits
                // because at least four steps remain.
                if (static_cast<int>(std::string(kCells[i].steps).size()) <= room) pick = i;
            }
            const std::string cell = pick >= 0 ? kCells[pick].steps : "x---";
            for (size_t k = 0; k < cell.size(); ++k) steps[pos + k] = cell[k];
            // Turns "..x-" into "x-x-". This applies to the first figure of the phrase alone;
            // later ones may begin with a rest.
            if (pos == 0 && steps[0] != 'x') steps[0] = 'x', steps[1] = '-';  // a phrase opens with a note
            pos += static_cast<int>(cell.size());
        }
        steps[endStart] = 'x';
        for (int k = 1; k < endLength; ++k) steps[endStart + k] = '-';
    }

    Rhythm rhythm;
    for (int i = 0; i < total; ++i) {
        if (steps[i] != 'x') continue;
        // "x--x" reads as a note of three steps at 0 and another starting at 3. Running into the
        // end of the phrase counts as a rest.
        int j = i + 1;
        while (j < total && steps[j] == '-') ++j;
        rhythm.push_back(Figure{i, j - i, j >= total || steps[j] == '.'});
    }
    return rhythm;
}

// Gives an answer the rhythm of its call up to the answer's own ending. With two bars and ending 3
// the last note starts at step 16, and a note at 14 of length 4 is cut to 2. The notes before it
// keep their positions in the list, which lets MakeDegrees copy the call's degrees index by index.
// `ending` must be a row of kEnds here, not -1.
MelodyWriter::Rhythm MelodyWriter::Refit(const Rhythm& rhythm, int bars, int ending) {
    const int endStart = (bars / 2 - 1) * 32 + kEnds[ending][0];
    Rhythm out;
    for (Figure f : rhythm) {
        if (f.offset >= endStart) break;
        if (f.offset + f.length > endStart) {
            f.length = endStart - f.offset;
            f.rest = false;
        }
        out.push_back(f);
    }
    out.push_back(Figure{endStart, kEnds[ending][1], true});
    return out;
}

// Chooses one degree per note, from first to last, taking the cheapest candidate given the note
// before; earlier choices are not revisited. The first note is placed by contour and chord without
// any cost for movement. The result has exactly one entry per figure of `rhythm`, which Write
// relies on.
std::vector<int> MelodyWriter::MakeDegrees(const Phrase& phrase, const Rhythm& rhythm, const std::vector<int>* echo,
                                           int start, Rng& rng) const {
    const FormSection& section = form_.Sections()[phrase.section];
    const Range range = RangeOf(section.kind, phrase.voice);
    const double center = (range.low + range.high) / 2.0;
    const int shape = rng.Below(4);
    const double amp = 2.0 + rng.Below(3);
    const int n = static_cast<int>(rhythm.size());
    const int halfEnd = phrase.bars == 4 ? 32 : -1;  // a long phrase breathes after its first two bars

    std::vector<int> out;
    int prev = start;
    int run = 0;    // notes in a row on one degree
    int leap = 0;   // the last interval, when it was a leap
    for (int i = 0; i < n; ++i) {
        const Figure& f = rhythm[i];
        const int step = phrase.firstBar * TimeGrid::kStepsPerBar + f.offset;
        const Chord& chord = harmony_.At(step / TimeGrid::kStepsPerBar);
        const bool last = i == n - 1;
        const bool halfway = f.rest && halfEnd > 0 && f.offset < halfEnd;
        // Strong notes must belong to the bar's chord: those on a half bar, long ones, and the
        // opening and resting notes. The others may be passing notes but stay within two degrees
        // of the previous note.
        const bool strong = step % 8 == 0 || f.length >= 6 || last || halfway || i == 0;

        // The first half of the call's notes, by count, is copied: four out of nine. A copied
        // degree that is out of range, or off the chord on a strong note, is left to the search
        // below instead.
        if (echo && i < static_cast<int>(echo->size()) / 2) {
            const int d = (*echo)[i];
            if (d >= range.low && d <= range.high && (!strong || chord.Has(d))) {
                run = d == prev ? run + 1 : 0;
                leap = std::abs(d - prev) >= 3 ? d - prev : 0;
                out.push_back(prev = d);
                continue;
            }
        }

        // Where the phrase comes to rest: open after a call, home after an answer.
        std::vector<int> ending;
        // Counting from 0, these are the tonic and the third. The last note is also strong, so it
        // must be in the chord as well.
        if (last && phrase.voice == Voice::Player) ending = {0, 2};
        if ((last && phrase.voice == Voice::Opponent) || halfway) ending = {4, 1, 6};

        // A phrase of one note is taken at its middle, which also avoids dividing by zero.
        const double target = Contour(shape, n > 1 ? static_cast<double>(i) / (n - 1) : 0.5, center, amp);
        int best = prev;
        double bestCost = std::numeric_limits<double>::max();
        // The first pass insists on the wanted endings. If none of them is in the chord, bestCost
        // is still at its maximum and the second pass drops that wish but keeps the chord rule.
        for (int pass = 0; pass < 2 && bestCost == std::numeric_limits<double>::max(); ++pass) {
            for (int d = range.low; d <= range.high; ++d) {
                if (strong && !chord.Has(d)) continue;
                if (!strong && i > 0 && std::abs(d - prev) > 2) continue;
                if (pass == 0 && !ending.empty() && !Contains(ending, d)) continue;
                // With target 4 and the previous note at 2, staying costs 2 + 0.6, going to 3
                // costs 1 + 0.5 and going to 4 costs 0 + 1.0. The random part added below can tip
                // such close choices.
                double cost = std::abs(d - target);
                if (i > 0) {
                    const int move = d - prev;
                    cost += 0.5 * std::abs(move);
                    if (std::abs(move) > 4) cost += 4;
                    // `run` is 1 once a degree has been sung twice in a row, so a third time costs
                    // far more than the first repeat.
                    if (move == 0) cost += run >= 1 ? 2.0 : 0.6;
                    if (leap != 0 && move != 0 && (move > 0) == (leap > 0)) cost += 1.5;  // turn after a leap
                }
                cost += 0.9 * rng.Unit();
                if (cost < bestCost) {
                    bestCost = cost;
                    best = d;
                }
            }
        }
        run = i > 0 && best == prev ? run + 1 : 0;
        // Only a jump of three degrees or more counts as a leap; the next note is then nudged to
        // turn back.
        leap = i > 0 && std::abs(best - prev) >= 3 ? best - prev : 0;
        out.push_back(prev = best);
    }
    return out;
}

// Notes come out in phrase order, with `phrase` set to the index in the form's list. That keeps
// the notes of a phrase together, as DuetWriter needs.
std::vector<MelodyNote> MelodyWriter::Write(Rng& rng) {
    std::vector<MelodyNote> out;
    endingOffset_ = rng.Below(4);
    answers_ = 0;
    const std::vector<Phrase>& phrases = form_.Phrases();
    const int tonic = TonicPitch(scale_);
    std::vector<std::pair<Rhythm, std::vector<int>>> written(phrases.size());
    for (size_t pi = 0; pi < phrases.size(); ++pi) {
        const Phrase& p = phrases[pi];
        const FormSection& section = form_.Sections()[p.section];
        // Slow songs move in shorter notes, fast ones in longer.
        double density = style_.density * std::clamp(1.0 + (110.0 - tempo_) / 150.0, 0.8, 1.2);
        if (section.kind == SectionKind::Chorus) density *= section.last ? 1.25 : 1.15;
        // A fixed density takes the place of the one worked out from style and tempo, so a bridge
        // is calm in every song.
        if (section.kind == SectionKind::Bridge) density = 0.6;

        // The length is part of the key so that a stored chorus phrase is reused only where it
        // fills the same number of bars.
        const auto key = std::make_pair(p.indexInSection, p.bars);
        const bool chorus = section.kind == SectionKind::Chorus && p.voice != Voice::None;
        // A reused phrase draws no random numbers and does not move the count of answers on.
        if (chorus && chorus_.count(key)) {
            written[pi] = chorus_[key];
        } else {
            const Phrase* call = pi > 0 && p.voice == Voice::Player ? &phrases[pi - 1] : nullptr;
            // The chance is drawn last, and only when the phrase before is in the same section and
            // equally long; otherwise no random number is used.
            const bool echoes = call && call->section == p.section && call->bars == p.bars && rng.Chance(style_.echo);
            // Each new answer ends in the next of the four ways, so that a song has long notes
            // of every length for the player.
            const int ending = p.voice == Voice::Player ? (answers_++ + endingOffset_) % 4 : -1;
            Rhythm rhythm;
            bool echoed = false;  // the call's rhythm, and so its opening notes
            // Only the rhythm is fixed by the first verse. It takes precedence over an echo and
            // over the chosen ending, and the degrees are written anew below.
            if (section.kind == SectionKind::Verse && verse_.count(p.indexInSection)) {
                rhythm = verse_[p.indexInSection];
            } else if (echoes) {
                rhythm = Refit(written[pi - 1].first, p.bars, ending);
                echoed = true;
            } else {
                rhythm = MakeRhythm(p.bars, density, ending, rng);
            }
            const Range range = RangeOf(section.kind, p.voice);
            int start = (range.low + range.high) / 2;
            // Within a section the line goes on from the last degree of the phrase before.
            // Otherwise it starts from the middle of the range, which is 3 for a chorus (0 to 7).
            if (pi > 0 && phrases[pi - 1].section == p.section && !written[pi - 1].second.empty())
                start = written[pi - 1].second.back();
            std::vector<int> degrees = MakeDegrees(p, rhythm, echoed ? &written[pi - 1].second : nullptr, start, rng);
            written[pi] = {rhythm, degrees};
            if (chorus) chorus_[key] = written[pi];
            if (section.kind == SectionKind::Verse && !verse_.count(p.indexInSection)) verse_[p.indexInSection] = rhythm;
        }
        const Rhythm& rhythm = written[pi].first;
        const std::vector<int>& degrees = written[pi].second;
        for (size_t i = 0; i < rhythm.size(); ++i) {
            MelodyNote note;
            // An offset of 24 in a phrase that begins at bar 8 is step 8 * 16 + 24 = 152 of the
            // song.
            note.step = p.firstBar * TimeGrid::kStepsPerBar + rhythm[i].offset;
            note.length = rhythm[i].length;
            note.rest = rhythm[i].rest;
            note.degree = degrees[i];
            note.pitch = scale_.Pitch(degrees[i], tonic);
            note.voice = p.voice;
            note.phrase = static_cast<int>(pi);
            out.push_back(note);
        }
    }
    return out;
}

}  // namespace songgen
