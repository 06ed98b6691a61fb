/*
 * Derives three charts from one list of sung notes by thinning the player's part in stages. Write
 * gathers the player's indices for HARD, Take narrows them to NORMAL's and narrows those again to
 * EASY's, and ChartOf lays out each selection with the opponent's notes in one section per bar.
 * The notes must arrive in time order, since rows are appended as they come and ties in Take fall
 * back on that order. Selections are indices into the one list, so a note has the same time and
 * lane in every chart it appears in.
 */
#include "tools/song_gen/compose/chart_writer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <string>

#include "tools/song_gen/compose/chart_rules.h"
#include "tools/song_gen/compose/song_form.h"
#include "tools/song_gen/compose/time_grid.h"

namespace songgen {

namespace {

// Rounds to the microsecond, then gives milliseconds: 1.2345678 s becomes 1234.568.
double Ms(double seconds) { return std::round(seconds * 1e6) / 1e3; }

struct Thinning {
    int grid;           // steps: a note on a multiple of it may be taken
    int longSteps;      // a note at least this long may be taken off the grid
    double gapBeats;    // the least time between two notes taken, in beats
    double gapSeconds;  // and in seconds
};

// The 1000 steps of the tutorial are over 62 bars, which in effect keeps its notes on the beat.
Thinning ThinningOf(Difficulty d, bool tutorial) {
    if (tutorial) return d == Difficulty::Easy ? Thinning{4, 1000, 2.0, 0} : Thinning{4, 1000, 1.0, 0};
    return d == Difficulty::Easy ? Thinning{4, 4, 1.0, 0.4} : Thinning{2, 3, 0.5, 0.22};
}

ChartRow RowOf(const DuetNote& n, double holdSeconds) {
    ChartRow row;
    row.timeMs = Ms(n.sung.start);
    row.lane = n.sung.lane;
    // Sung times are kept to the microsecond: a note of exactly the hold length may read a
    // hair shorter.
    row.holdMs = n.sung.duration >= holdSeconds - 1e-5 ? Ms(n.sung.duration) : 0;
    return row;
}

// The player's notes of `pool` (indices into `notes`, in time order) that a difficulty takes.
std::vector<size_t> Take(const std::vector<DuetNote>& notes, const std::vector<size_t>& pool, const TimeGrid& grid,
                         Difficulty d, bool tutorial) {
    const Thinning thin = ThinningOf(d, tutorial);
    // The stricter of the two gaps wins. At 160 bpm NORMAL's half beat is 0.1875 s, so 0.22 s
    // applies; at 120 bpm the half beat of 0.25 s does.
    const double minGapMs = 1000.0 * std::max(thin.gapBeats * grid.BeatSeconds(), thin.gapSeconds);
    const double speed = ChartRules::Speed(d, grid.Bpm());
    const double holdSeconds = ChartRules::HoldBeats(d) * grid.BeatSeconds();
    // Goes through RowOf, as ChartOf does, so a note is judged with the rounded time and the hold
    // it will have in the chart.
    auto catchOf = [&](size_t i) {
        const ChartRow row = RowOf(notes[i], holdSeconds);
        ChartRules::Catch c{row.timeMs, static_cast<double>(row.lane), row.timeMs};
        if (row.holdMs > 0) c.releaseMs = 1000.0 * ChartRules::HoldEndSeconds(row.timeMs, row.holdMs, grid.Bpm(), speed);
        return c;
    };

    std::vector<size_t> order;
    for (size_t i : pool)
        if (notes[i].step % thin.grid == 0 || notes[i].length >= thin.longSteps) order.push_back(i);
    auto rank = [&](size_t i) { return notes[i].step % 16 == 0 ? 0 : notes[i].step % 4 == 0 ? 1 : 2; };
    // Durations are compared exactly because a tolerance could break the strict ordering a sort
    // needs. Equal durations go by rank, where step 32 is 0, step 36 is 1 and step 38 is 2, and
    // the stable sort keeps the rest in time order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (notes[a].sung.duration != notes[b].sung.duration) return notes[a].sung.duration > notes[b].sung.duration;
        return rank(a) < rank(b);
    });

    std::map<double, ChartRules::Catch> taken;  // by time
    std::map<double, size_t> index;
    for (size_t i : order) {
        const ChartRules::Catch c = catchOf(i);
        // Notes are tried by length, not time, so a candidate can land between two already taken
        // and must fit both. `after` is the first one later than it, and the one before may share
        // its time, where the zero gap refuses it.
        auto after = taken.upper_bound(c.timeMs);
        std::string why;
        if (after != taken.end() &&
            (after->first - c.timeMs + 1e-6 < minGapMs || !ChartRules::CanFollow(c, after->second, why)))
            continue;
        if (after != taken.begin()) {
            const ChartRules::Catch& before = std::prev(after)->second;
            if (c.timeMs - before.timeMs + 1e-6 < minGapMs || !ChartRules::CanFollow(before, c, why)) continue;
        }
        taken[c.timeMs] = c;
        index[c.timeMs] = i;
    }
    // The map is keyed by time, so the indices come out in time order, as the next call to Take
    // needs for its pool.
    std::vector<size_t> out;
    for (const auto& [t, i] : index) out.push_back(i);
    return out;
}

SourceChart ChartOf(const std::vector<DuetNote>& notes, const std::vector<size_t>& player, const SongForm& form,
                    const TimeGrid& grid, Difficulty d) {
    SourceChart chart;
    chart.speed = ChartRules::Speed(d, grid.Bpm());
    chart.sections.resize(form.Bars());
    for (int bar = 0; bar < form.Bars(); ++bar) {
        chart.sections[bar].lengthInSteps = TimeGrid::kStepsPerBar;
        chart.sections[bar].mustHitSection = form.VoiceAt(bar) == Voice::Player;
    }
    const double holdSeconds = ChartRules::HoldBeats(d) * grid.BeatSeconds();
    // The opponent's holds are as HARD's in every chart: the game does not hold them.
    const double opponentHold = ChartRules::HoldBeats(Difficulty::Hard) * grid.BeatSeconds();
    std::vector<bool> keep(notes.size(), false);
    for (size_t i : player) keep[i] = true;
    for (size_t i = 0; i < notes.size(); ++i) {
        const DuetNote& n = notes[i];
        if (n.sung.player && !keep[i]) continue;
        // The bar comes from the step, not the time, so swing cannot push a note into another
        // section. Notes outside the form are dropped.
        const int bar = n.step / TimeGrid::kStepsPerBar;
        if (bar < 0 || bar >= form.Bars()) continue;
        chart.sections[bar].rows.push_back(RowOf(n, n.sung.player ? holdSeconds : opponentHold));
    }
    return chart;
}

}  // namespace

// EASY is taken from NORMAL's result rather than from HARD's, which is what makes each chart a
// subset of the harder one.
std::array<SourceChart, 3> ChartWriter::Write(const std::vector<DuetNote>& notes, const SongForm& form,
                                              const TimeGrid& grid, bool tutorial) {
    std::vector<size_t> hard;
    for (size_t i = 0; i < notes.size(); ++i)
        if (notes[i].sung.player) hard.push_back(i);
    const std::vector<size_t> normal = Take(notes, hard, grid, Difficulty::Normal, tutorial);
    const std::vector<size_t> easy = Take(notes, normal, grid, Difficulty::Easy, tutorial);
    return {ChartOf(notes, easy, form, grid, Difficulty::Easy), ChartOf(notes, normal, form, grid, Difficulty::Normal),
            ChartOf(notes, hard, form, grid, Difficulty::Hard)};
}

}  // namespace songgen
