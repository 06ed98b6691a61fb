/*
 * Holds the numbers of each difficulty and judges whether one finger can play a chart. Problems
 * walks the rows twice: first each row by itself, collecting the player's, then those gathered
 * into groups that sound together. Each group becomes a Catch and goes with the one before it to
 * CanFollow, which weighs the free time against the travel time. CanFollow also serves code that
 * picks notes, so changing it changes which charts are written as well as which are accepted.
 */
#include "tools/song_gen/compose/chart_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace songgen {

namespace {

constexpr double kSlack = 1e-6;  // seconds: times are kept to the microsecond

std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f s", s);
    return buf;
}

// A number as short as it goes: 2, 1.5, 2.25.
std::string Number(double x) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", x);
    return buf;
}

// A player's row with its place in the chart, kept so that a message about a group can still name
// where it starts.
struct PlayerRow {
    size_t section, row;
    ChartRow data;
};

}  // namespace

ChartRules::Band ChartRules::SpeedBand(Difficulty d) {
    switch (d) {
        case Difficulty::Easy: return {1.4, 1.8};
        case Difficulty::Normal: return {1.8, 2.2};
        case Difficulty::Hard: return {2.2, 2.8};
    }
    return {1.4, 1.8};
}

double ChartRules::Speed(Difficulty d, double bpm) {
    const Band b = SpeedBand(d);
    const double x = std::clamp((bpm - 80.0) / 90.0, 0.0, 1.0);
    return std::round((b.low + (b.high - b.low) * x) * 20.0) / 20.0;
}

double ChartRules::HoldBeats(Difficulty d) {
    switch (d) {
        case Difficulty::Easy: return 2.5;
        case Difficulty::Normal: return 2.0;
        case Difficulty::Hard: return 1.5;
    }
    return 2.0;
}

double ChartRules::MoveSeconds(double fromLane, double toLane) {
    return std::fabs(toLane - fromLane) * kLaneWidth / kCatcherSpeed;
}

// The trail's length depends on beats, but the time it takes to fall past depends on the chart's
// speed, so the result differs from start plus hold. At 120 bpm and speed 2, a hold of 1000 ms is
// 2 beats, 4 units of trail falling at 7.5 units a second: it lets go 0.533 s after its start.
double ChartRules::HoldEndSeconds(double startMs, double holdMs, double bpm, double speed) {
    const double beats = holdMs * bpm / 60000.0;
    return startMs / 1000.0 + kTrailPerBeat * beats / (kFallPerSpeed * speed);
}

// The same lane passes at once, however close the notes are. Otherwise the free time counts from
// the later of the note and its release: from lane 0 to lane 2 takes 0.2 s, so a note 0.15 s after
// a tap is refused. `why` is written only on refusal.
bool ChartRules::CanFollow(const Catch& before, const Catch& next, std::string& why) {
    const double move = MoveSeconds(before.lane, next.lane);
    if (move == 0) return true;
    const double free = (next.timeMs - std::max(before.timeMs, before.releaseMs)) / 1000.0;
    if (free + kSlack >= move) return true;
    const bool held = before.releaseMs > before.timeMs;
    why = Seconds(free) + " after the " + (held ? "hold that ends at " + Seconds(before.releaseMs / 1000.0)
                                                 : "note at " + Seconds(before.timeMs / 1000.0)) +
          " in lane " + Number(before.lane) + ", but the catcher needs " + Seconds(move) +
          " to get there";
    return false;
}

std::vector<std::string> ChartRules::Problems(const SourceChart& chart, double bpm, Difficulty d) {
    std::vector<std::string> out;
    const Band band = SpeedBand(d);
    // Written as a negated range so that a NaN speed, which fails both comparisons, is reported
    // too.
    if (!(chart.speed >= band.low - 1e-9 && chart.speed <= band.high + 1e-9)) {
        out.push_back("speed " + Number(chart.speed) + " is outside " + DifficultyName(d) + "'s " + Number(band.low) +
                      " to " + Number(band.high));
    }
    std::vector<PlayerRow> player;
    double lastMs = -1;
    for (size_t s = 0; s < chart.sections.size(); ++s) {
        const ChartSection& section = chart.sections[s];
        const std::string where = "section " + std::to_string(s);
        if (section.lengthInSteps != 16)
            out.push_back(where + ": " + std::to_string(section.lengthInSteps) + " steps, not 16 (a bar)");
        for (size_t r = 0; r < section.rows.size(); ++r) {
            const ChartRow& row = section.rows[r];
            const std::string at = where + ", row " + std::to_string(r) + " (" + Seconds(row.timeMs / 1000.0) + ")";
            if (row.lane < 0 || row.lane > 3) out.push_back(at + ": lane " + std::to_string(row.lane) + " is not 0 to 3");
            if (row.timeMs < 0 || row.holdMs < 0) out.push_back(at + ": a negative time or hold");
            if (row.timeMs + 1e-9 < lastMs) out.push_back(at + ": comes before the row listed before it");
            // The latest time so far is kept across sections and both singers, so one early row
            // does not lower the mark for the rows after it.
            lastMs = std::max(lastMs, row.timeMs);
            if (section.mustHitSection) player.push_back({s, r, row});
        }
    }

    // The player's notes in groups at one time, then each group against the one before.
    bool haveBefore = false;
    Catch before;
    // Each row is compared with the first of its group, not its neighbour, so a group cannot
    // stretch: times 1000, 1000.4 and 1001.2 ms make a pair and a single.
    for (size_t i = 0; i < player.size();) {
        size_t j = i + 1;
        while (j < player.size() && std::fabs(player[j].data.timeMs - player[i].data.timeMs) < kChordMs) ++j;
        const PlayerRow& first = player[i];
        const std::string at = "section " + std::to_string(first.section) + ", row " + std::to_string(first.row) +
                               " (" + Seconds(first.data.timeMs / 1000.0) + ", lane " + std::to_string(first.data.lane) +
                               ")";
        Catch now{first.data.timeMs, 0, first.data.timeMs};
        int low = 4, high = -1;
        for (size_t k = i; k < j; ++k) {
            const ChartRow& row = player[k].data;
            low = std::min(low, row.lane);
            high = std::max(high, row.lane);
            if (row.holdMs > 0) now.releaseMs = std::max(now.releaseMs, 1000.0 * HoldEndSeconds(row.timeMs, row.holdMs, bpm, chart.speed));
        }
        const size_t count = j - i;
        // A single note has low equal to high and passes. Lanes 1 and 2 together pass and put the
        // catcher at 1.5, while two notes in one lane do not.
        if (count > 2 || high - low > 1 || (count == 2 && low == high)) {
            out.push_back(at + ": a chord of " + std::to_string(count) + " notes in lanes " + std::to_string(low) + " to " +
                          std::to_string(high) + " that the catcher cannot take (at most two neighbouring lanes)");
        }
        now.lane = (low + high) / 2.0;
        std::string why;
        if (haveBefore && !CanFollow(before, now, why)) out.push_back(at + ": " + why);
        // A refused group still becomes the one before, so checking goes on and later problems are
        // listed as well.
        before = now;
        haveBefore = true;
        i = j;
    }
    return out;
}

}  // namespace songgen
