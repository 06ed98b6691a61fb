// Tests of the composed charts: the playability rule and what it refuses; the charts of every
// shipped song at every difficulty within it; HARD as the sung notes themselves and the easier
// charts as sparser subsets with fewer holds and lower speeds; lanes along the melody's
// contour; the tutorial's order of teaching.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "tests/support/case_names.h"
#include "tests/tools/song_fixture.h"
#include "tools/song_gen/compose/chart_rules.h"
#include "tools/song_gen/compose/difficulty.h"

namespace {

using songgen::ChartRules;
using songgen::ChartRow;
using songgen::Difficulty;
using songgen::SourceChart;

// A chart of one player's bar holding `rows`, then an opponent's bar, at a speed of HARD.
SourceChart PlayerChart(std::vector<ChartRow> rows, double speed = 2.4) {
    // Rows are given as time in ms, lane and hold in ms. The player's section comes first and the
    // opponent's second, an order the cases rely on when they change sections[1]. The opponent's
    // one note, at 9000 ms, lies well after the player's rows.
    SourceChart c;
    c.speed = speed;
    c.sections.push_back({16, true, std::move(rows)});
    c.sections.push_back({16, false, {{9000, 2, 0}}});
    return c;
}

// The problem is a piece of the expected message, so a case can quote just the words or numbers it
// is about.
struct RuleCase : lf::test::NamedCase {
    SourceChart chart;
    std::string problem;  // "" for none
};

class ChartRuleTest : public ::testing::TestWithParam<RuleCase> {};

// The cases sit on both sides of the limit of 0.1 s a lane. One lane in 100 ms passes and in 99 ms
// fails. A hold that lets go at 1.444 s and a move of two lanes allow the next note from 1.644 s,
// so 1645 ms passes and 1500 ms fails. A chord in lanes 1 and 2 counts as lane 1.5, so reaching
// lane 3 takes 0.150 s.
TEST_P(ChartRuleTest, FindsWhatAFingerCannotPlay) {
    // The tempo and HARD are fixed for all cases. The release times and the speed band quoted in
    // the expected messages depend on them, so changing either here means working those out again.
    const auto problems = ChartRules::Problems(GetParam().chart, 120, Difficulty::Hard);
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    if (GetParam().problem.empty()) {
        EXPECT_TRUE(problems.empty()) << "expected no problem, got " << all;
    } else {
        // Exactly one problem is allowed, so a new case should break a single rule. The search
        // below then makes sure that it was the intended one.
        EXPECT_EQ(problems.size(), 1u) << "expected one problem, got " << all;
        EXPECT_NE(all.find(GetParam().problem), std::string::npos) << "expected \"" << GetParam().problem << "\", got " << all;
    }
}

// At 120 bpm and speed 2.4, a hold of 1000 ms (two beats) lets go 4 / 9 s after it starts.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartRuleTest,
    ::testing::Values(
        RuleCase{{"a lane each 0.1 s"}, PlayerChart({{1000, 0, 0}, {1100, 1, 0}, {1200, 2, 0}, {1300, 3, 0}}), ""},
        RuleCase{{"a lane in less"}, PlayerChart({{1000, 0, 0}, {1099, 1, 0}}), "section 0, row 1 (1.099 s, lane 1): 0.099 s after the note at 1.000 s in lane 0, but the catcher needs 0.100 s"},
        RuleCase{{"three lanes in 0.25 s"}, PlayerChart({{1000, 3, 0}, {1250, 0, 0}}), "the catcher needs 0.300 s"},
        RuleCase{{"one lane over and over"}, PlayerChart({{1000, 2, 0}, {1010, 2, 0}, {1020, 2, 0}}), ""},
        RuleCase{{"a hold then a move"}, PlayerChart({{1000, 1, 1000}, {1500, 3, 0}}), "after the hold that ends at 1.444 s in lane 1"},
        RuleCase{{"a hold then a move in time"}, PlayerChart({{1000, 1, 1000}, {1645, 3, 0}}), ""},
        RuleCase{{"a hold then its own lane"}, PlayerChart({{1000, 1, 1000}, {1100, 1, 0}}), ""},
        RuleCase{{"neighbouring chord"}, PlayerChart({{1000, 1, 0}, {1000, 2, 0}, {1200, 0, 0}}), ""},
        RuleCase{{"chord two lanes apart"}, PlayerChart({{1000, 0, 0}, {1000, 2, 0}}), "a chord of 2 notes in lanes 0 to 2"},
        RuleCase{{"chord of three"}, PlayerChart({{1000, 0, 0}, {1000, 1, 0}, {1000.5, 2, 0}}), "a chord of 3 notes"},
        RuleCase{{"from a chord"}, PlayerChart({{1000, 1, 0}, {1000, 2, 0}, {1100, 3, 0}}), "in lane 1.5, but the catcher needs 0.150 s"},
        RuleCase{{"random lane"}, PlayerChart({{1000, 5, 0}}), "lane 5 is not 0 to 3"},
        RuleCase{{"out of order"}, PlayerChart({{1000, 1, 0}, {900, 1, 0}}), "comes before the row listed before it"},
        RuleCase{{"speed of EASY"}, PlayerChart({{1000, 1, 0}}, 1.6), "speed 1.6 is outside HARD's 2.2 to 2.8"},
        RuleCase{{"the opponent moves freely"}, [] {
                     SourceChart c = PlayerChart({{1000, 1, 0}});
                     // For the player these rows would break two rules, three lanes in 10 ms and a
                     // chord of lanes 1 and 3. In the opponent's section they must bring no
                     // complaint.
                     c.sections[1].rows = {{9000, 0, 0}, {9010, 3, 0}, {9010, 1, 0}};
                     return c;
                 }(), ""},
        RuleCase{{"a section of 12 steps"}, [] {
                     SourceChart c = PlayerChart({{1000, 1, 0}});
                     c.sections[1].lengthInSteps = 12;
                     return c;
                 }(), "section 1: 12 steps, not 16"}),
    lf::test::CaseName{});

const char* Name(Difficulty d) { return songgen::DifficultyName(d); }

// A chart's note with its singer beside it, because a ChartRow doesn't say whose it is: that is
// known from its section.
struct Row {
    double timeMs;
    int lane;
    double holdMs;
    bool player;
};

// Flattens the sections in order, keeping the order of rows within them. Times need no shifting,
// as they count from the song's start and not from the section's.
std::vector<Row> RowsOf(const SourceChart& c) {
    std::vector<Row> out;
    for (const auto& s : c.sections)
        for (const auto& r : s.rows) out.push_back({r.timeMs, r.lane, r.holdMs, s.mustHitSection});
    return out;
}

TEST(SongChartsTest, EveryChartOfEverySongIsPlayable) {
    for (const auto& song : lf::test::ShippedSongs()) {
        const auto& d = song.score.description;
        for (Difficulty diff : songgen::kDifficulties) {
            const SourceChart& chart = song.score.charts[static_cast<int>(diff)];
            std::string all;
            for (const auto& p : ChartRules::Problems(chart, d.bpm, diff)) all += "\n  " + p;
            EXPECT_TRUE(all.empty()) << d.id << " at " << Name(diff) << ":" << all;
            int player = 0;
            for (const auto& r : RowsOf(chart)) player += r.player;
            // A chart with no notes for the player would satisfy the rules with ease, so a least
            // number is asked for as well. The sum above counts a player's row as 1 and an
            // opponent's as 0.
            EXPECT_GT(player, 10) << d.id << " at " << Name(diff) << ": expected notes for the player";
        }
    }
}

TEST(SongChartsTest, HardIsTheSungNotesAndHoldsAreTheirSungLength) {
    for (const auto& song : lf::test::ShippedSongs()) {
        const auto& s = song.score;
        const double beat = 60.0 / s.description.bpm;
        const auto rows = RowsOf(s.charts[static_cast<int>(Difficulty::Hard)]);
        // The loop below pairs rows and sung notes by index, so the sizes must agree before it
        // starts, or it could read past the end of sung.
        ASSERT_EQ(rows.size(), s.sung.size()) << s.description.id << ": expected one HARD note a sung note";
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& n = s.sung[i];
            const auto& r = rows[i];
            EXPECT_NEAR(r.timeMs, 1000 * n.start, 1e-6) << s.description.id << ", sung note " << i;
            EXPECT_EQ(r.lane, n.lane) << s.description.id << ", sung note " << i;
            EXPECT_EQ(r.player, n.player) << s.description.id << ", sung note " << i << " at " << n.start
                                          << " s: expected it in a section of its singer";
            // A note becomes a hold from HoldBeats beats upward, and a shorter one must have a
            // hold of exactly none. The 1e-5 s of slack keeps a note of just that length from
            // missing the limit by rounding.
            const bool held = n.duration >= ChartRules::HoldBeats(Difficulty::Hard) * beat - 1e-5;
            EXPECT_NEAR(r.holdMs, held ? 1000 * n.duration : 0, 1e-6) << s.description.id << ", sung note " << i;
            EXPECT_GE(n.duration, 0.05) << s.description.id << ", sung note " << i << ": expected at least a syllable";
            if (i > 0) {
                EXPECT_GE(n.start, s.sung[i - 1].start) << s.description.id << ": sung notes out of order";
            }
        }
    }
}

// Compares the three charts in the order EASY, NORMAL, HARD: first the counts and speeds, then
// each easier note against HARD's, and last how much sparser each step down is.
TEST(SongChartsTest, EasierChartsAreSparserSubsetsWithFewerHoldsAndLowerSpeeds) {
    for (const auto& song : lf::test::ShippedSongs()) {
        const auto& s = song.score;
        const std::string& id = s.description.id;
        std::map<double, Row> hard;
        // HARD's notes are looked up by their time as an exact double, so an easier chart has to
        // carry over the very same value, not one worked out afresh. Two HARD rows at one time
        // would share an entry, the later replacing the earlier.
        for (const auto& r : RowsOf(s.charts[2])) hard[r.timeMs] = r;
        std::vector<Row> easier[2];
        int player[3] = {0, 0, 0}, holds[3] = {0, 0, 0};
        for (int c = 0; c < 3; ++c) {
            for (const auto& r : RowsOf(s.charts[c])) {
                // Only the player's notes and holds are counted, because the opponent's part stays
                // whole at each difficulty and would blur the ratios below.
                player[c] += r.player;
                holds[c] += r.player && r.holdMs > 0;
            }
            const auto band = ChartRules::SpeedBand(songgen::kDifficulties[c]);
            EXPECT_TRUE(s.charts[c].speed >= band.low && s.charts[c].speed <= band.high) << id << " at " << Name(songgen::kDifficulties[c]);
            if (c > 0) {
                // Being inside the bands isn't enough: the speeds must rise strictly from one
                // difficulty to the next.
                EXPECT_LT(s.charts[c - 1].speed, s.charts[c].speed) << id;
            }
        }
        // Every note of an easier chart is a HARD note (and so sung when it falls due): the same
        // time, lane and singer, held as long or not held; the opponent's notes are all there.
        std::set<double> kept[2];
        for (int c = 0; c < 2; ++c) {
            int opponent = 0;
            for (const auto& r : RowsOf(s.charts[c])) {
                auto it = hard.find(r.timeMs);
                // This has to be an ASSERT: the lines below read through the iterator, which must
                // not be done at the map's end.
                ASSERT_NE(it, hard.end()) << id << " at " << Name(songgen::kDifficulties[c]) << ": a note at " << r.timeMs
                                          << " ms that HARD does not have";
                EXPECT_EQ(r.lane, it->second.lane) << id << " at " << r.timeMs << " ms";
                EXPECT_EQ(r.player, it->second.player) << id << " at " << r.timeMs << " ms";
                // A hold may be dropped or kept whole, but not shortened: a note HARD holds for
                // 1000 ms has here either 1000 or 0.
                EXPECT_TRUE(r.holdMs == 0 || r.holdMs == it->second.holdMs) << id << " at " << r.timeMs << " ms";
                opponent += !r.player;
                if (r.player) kept[c].insert(r.timeMs);
            }
            int hardOpponent = 0;
            for (const auto& [t, r] : hard) hardOpponent += !r.player;
            // The notes have already been matched with HARD's by time and singer, so equal counts
            // mean that the opponent's part wasn't thinned out.
            EXPECT_EQ(opponent, hardOpponent) << id << " at " << Name(songgen::kDifficulties[c]) << ": expected every opponent note";
        }
        // Both easier charts are subsets of HARD, but that alone wouldn't nest them. This makes
        // EASY a subset of NORMAL too, so a player who moves up meets the same notes with others
        // added.
        for (double t : kept[0]) {
            EXPECT_TRUE(kept[1].count(t)) << id << ": EASY's note at " << t << " ms is not NORMAL's";
        }

        if (s.description.tutorial) continue;  // its lessons are slow at every difficulty
        // The two ratios build on each other: 100 notes at HARD allow at most 80 at NORMAL, and
        // those 80 allow at most 60 at EASY.
        EXPECT_LE(player[0], 0.75 * player[1]) << id << ": expected EASY (" << player[0] << " notes) clearly sparser than NORMAL (" << player[1] << ")";
        EXPECT_LE(player[1], 0.8 * player[2]) << id << ": expected NORMAL (" << player[1] << " notes) clearly sparser than HARD (" << player[2] << ")";
        EXPECT_LT(holds[0], holds[1]) << id << ": expected fewer holds at EASY than at NORMAL";
        EXPECT_LT(holds[1], holds[2]) << id << ": expected fewer holds at NORMAL than at HARD";
        // With the strict order above, one hold at EASY means at least two at NORMAL and three at
        // HARD.
        EXPECT_GT(holds[0], 0) << id << ": expected holds at EASY too";
    }
}

// A phrase: the sung notes of one singer in a row.
TEST(SongChartsTest, LanesFollowTheMelodysContour) {
    // Compares each sung note with the one before it and counts how often the pitch changes and
    // how often the lane changes with it.
    for (const auto& song : lf::test::ShippedSongs()) {
        const auto& sung = song.score.sung;
        const std::string& id = song.score.description.id;
        int changes = 0, moves = 0;
        for (size_t i = 1; i < sung.size(); ++i) {
            // The first note of the other singer has no predecessor in its own phrase, so its lane
            // is free.
            if (sung[i].player != sung[i - 1].player) continue;  // a new phrase
            const double rise = sung[i].pitch - sung[i - 1].pitch;
            const int move = sung[i].lane - sung[i - 1].lane;
            const std::string at = id + ": the note at " + std::to_string(sung[i].start) + " s";
            if (rise == 0) {
                EXPECT_EQ(move, 0) << at << ": expected a repeated note in the same lane";
            }
            if (rise > 0) {
                // Staying in the lane is allowed on a rise, as there is nowhere further right than
                // lane 3, and in the same way on a fall at lane 0. The count at the end keeps a
                // song from staying put too often.
                EXPECT_GE(move, 0) << at << ": expected a rise not to go left";
            }
            if (rise < 0) {
                EXPECT_LE(move, 0) << at << ": expected a fall not to go right";
            }
            changes += rise != 0;
            moves += rise != 0 && move != 0;
        }
        // The division is of whole numbers and rounds down: seven changes of pitch ask for three
        // moves.
        EXPECT_GE(moves, changes / 2) << id << ": expected most changes of pitch to move the lane, " << moves << " of "
                                      << changes << " do";
        std::set<int> lanes;
        for (const auto& n : sung) lanes.insert(n.lane);
        if (!song.score.description.tutorial) {
            EXPECT_EQ(lanes.size(), 4u) << id << ": expected all four lanes";
        }
    }
}

// Cuts each tutorial chart into the player's answers and looks for the answer where each new thing
// first appears: a single lane, then a second lane, then a hold.
TEST(SongChartsTest, TheTutorialTeachesOneLaneThenTwoThenAHold) {
    int tutorials = 0;
    for (const auto& song : lf::test::ShippedSongs()) {
        if (!song.score.description.tutorial) continue;
        ++tutorials;
        const double beat = 60.0 / song.score.description.bpm;
        for (Difficulty diff : songgen::kDifficulties) {
            const std::string at = song.score.description.id + " at " + Name(diff);
            // The player's answers, one a run of player sections.
            std::vector<std::vector<ChartRow>> answers;
            bool inAnswer = false;
            for (const auto& s : song.score.charts[static_cast<int>(diff)].sections) {
                // A new answer opens only on the step from an opponent's section to a player's, so
                // neighbouring player sections run together: opponent, player, player, opponent,
                // player gives two answers. It also makes sure there is an answer for the
                // insertion below to append to.
                if (s.mustHitSection && !inAnswer) answers.emplace_back();
                inAnswer = s.mustHitSection;
                if (s.mustHitSection) answers.back().insert(answers.back().end(), s.rows.begin(), s.rows.end());
            }
            ASSERT_GE(answers.size(), 3u) << at;
            std::set<int> first;
            for (const auto& r : answers[0]) first.insert(r.lane);
            // A single note is in one lane by itself, so without this the check of the first
            // answer's lanes would say little.
            EXPECT_GE(answers[0].size(), 2u) << at << ": expected a few notes first";
            EXPECT_EQ(first.size(), 1u) << at << ": expected the first answer in one lane";
            // Two lanes in one answer before any hold; the first hold after that.
            int twoLanes = -1, firstHold = -1;
            std::set<int> all;
            for (size_t a = 0; a < answers.size(); ++a) {
                std::set<int> lanes;
                for (const auto& r : answers[a]) {
                    lanes.insert(r.lane);
                    all.insert(r.lane);
                    if (r.holdMs > 0 && firstHold < 0) firstHold = static_cast<int>(a);
                }
                // Keeps the index of the earliest answer that uses exactly two lanes; -1 stands
                // for none found.
                if (lanes.size() == 2 && twoLanes < 0) twoLanes = static_cast<int>(a);
            }
            // Fails both for -1, no such answer, and for 0, the second lane coming already in the
            // first answer.
            EXPECT_GT(twoLanes, 0) << at << ": expected an answer in two lanes after the first";
            // A chart with no hold leaves firstHold at -1 and fails here as well. With two lanes
            // first in answer 1, the hold may come from answer 2 on, not within answer 1.
            EXPECT_GT(firstHold, twoLanes) << at << ": expected the first hold after two lanes";
            EXPECT_EQ(all.size(), 2u) << at << ": expected two lanes in all";
            // Slow: a beat or more between the notes of the first answers, half a beat or more
            // anywhere.
            for (size_t a = 0; a < answers.size(); ++a) {
                // In ms, from the start of one note to the start of the next. At 120 bpm a beat is
                // 500 ms, so answers 0 and 1 need 500 and later ones 250, less a thousandth of a
                // ms for rounding.
                const double least = (a < 2 ? 1.0 : 0.5) * 1000 * beat - 1e-3;
                for (size_t i = 1; i < answers[a].size(); ++i) {
                    EXPECT_GE(answers[a][i].timeMs - answers[a][i - 1].timeMs, least)
                        << at << ": answer " << a << ", notes at " << answers[a][i].timeMs << " ms";
                }
            }
        }
    }
    // Also shows that the loop did test something: with no tutorial among the songs, its checks
    // would be skipped in silence.
    EXPECT_EQ(tutorials, 1) << "expected one tutorial among the songs";
}

}  // namespace
