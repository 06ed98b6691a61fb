/*
 * Gives each pitch a wanted lane from its rank among the phrase's distinct pitches, then walks the
 * notes in order and moves towards it as far as the rules allow. Each move starts from the lane
 * really reached, so one that was cut short carries over to the notes after it.
 */
#include "tools/song_gen/compose/lane_mapper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/song_gen/compose/chart_rules.h"

namespace songgen {

std::vector<int> LaneMapper::Lanes(const std::vector<double>& starts, const std::vector<int>& pitches, int low,
                                   int high) {
    std::vector<int> distinct = pitches;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    const int k = static_cast<int>(distinct.size());
    double mean = 0;
    for (int p : pitches) mean += p;
    mean = pitches.empty() ? 0 : mean / pitches.size();
    const bool lowRegister = mean < (low + high) / 2.0;

    auto target = [&](int pitch) {
        const int rank = static_cast<int>(std::lower_bound(distinct.begin(), distinct.end(), pitch) - distinct.begin());
        if (k == 1) return pitch < (low + high) / 2.0 ? 1 : 2;
        if (k == 2) return 1 + rank;
        if (k == 3) return (lowRegister ? 0 : 1) + rank;
        // With five pitches the ranks give 0, 0.75, 1.5, 2.25 and 3, rounded to lanes 0, 1, 2, 2
        // and 3, so neighbouring pitches can share a lane. The cases above keep k - 1 from being
        // 0.
        return static_cast<int>(std::lround(rank * 3.0 / (k - 1)));
    };

    const double perLane = ChartRules::MoveSeconds(0, 1);
    std::vector<int> lanes;
    for (size_t i = 0; i < pitches.size(); ++i) {
        const int want = target(pitches[i]);
        if (i == 0) {
            lanes.push_back(want);
            continue;
        }
        const int prev = lanes.back();
        const int rise = pitches[i] - pitches[i - 1];
        int move = want - prev;
        // The wanted lane can lie against the melody when an earlier move was cut short: the
        // catcher may still be right of where a slightly higher note belongs. It then waits in its
        // lane.
        if (rise == 0 || (move > 0 && rise < 0) || (move < 0 && rise > 0)) move = 0;
        // As far as the catcher can go in the time between the two notes (a millisecond spare).
        const int reach = static_cast<int>(std::floor((starts[i] - starts[i - 1] - 0.001) / perLane));
        // Notes less than a millisecond apart make `reach` negative; the max keeps the clamp's
        // bounds in order. The new lane lies between the old one and the wanted one, so it cannot
        // leave the four lanes.
        move = std::clamp(move, -std::max(0, reach), std::max(0, reach));
        lanes.push_back(prev + move);
    }
    return lanes;
}

}  // namespace songgen
