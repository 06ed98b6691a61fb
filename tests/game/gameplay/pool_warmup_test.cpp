// The pools a run fills before it starts hold as many objects as can be out at once: notes come
// out one a frame at most (sized for frames twice the game's rate), so a chart of many notes at
// one time fills for those released while the first is still falling, not for all of them; notes
// spread out, and chords, are counted as the chart's times give them.
#include "game/gameplay/pool_warmup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/gameplay/object_move.h"

namespace {

constexpr float kFall = 3.75f;  // the note template's fall speed
constexpr float kSpeed = 2;

// A chart of the player's notes at those times (seconds), each held `holdMs`.
Song Chart(const std::vector<float>& times, float holdMs = 0) {
    Song song;
    song.bpm = 120;
    song.speed = kSpeed;
    Notes section;
    section.mustHitSection = true;
    for (float t : times) section.sectionData.push_back({t, 0, holdMs});
    song.notes.push_back(section);
    return song;
}

std::vector<float> Times(int count, float first, float apart) {
    std::vector<float> times;
    for (int i = 0; i < count; ++i) times.push_back(first + static_cast<float>(i) * apart);
    return times;
}

TEST(PoolWarmupTest, NotesOutAtOnceCountOneReleaseAFrame) {
    // A tap note is out from its release until it passes the miss line, and a moment more.
    const float life = (ObjectMove::kReleaseY - ObjectMove::kMissY) / (kFall * kSpeed) + 0.1f;
    const int releasedMeanwhile = static_cast<int>(std::ceil(life / PoolWarmup::kShortestFrame));
    struct Case {
        const char* name;
        Song song;
        int low, high;  // the peak expected within [low, high]
    };
    const Case cases[] = {
        {"notes further apart than a note's stay", Chart(Times(50, 1, 2)), 1, 1},
        {"a chord of three", Chart({1, 1, 1}), 3, 3},
        {"notes a tenth of a second apart", Chart(Times(100, 1, 0.1f)), 12, 13},
        {"two long holds", Chart({1, 1.1f}, 10000), 2, 2},
        {"ten thousand notes at one time", Chart(Times(10000, 1, 0)), releasedMeanwhile - 1, releasedMeanwhile + 2},
        {"a hundred thousand notes at one time", Chart(Times(100000, 1, 0)), releasedMeanwhile - 1, releasedMeanwhile + 2},
    };
    for (const Case& c : cases) {
        const int peak = PoolWarmup::PeakNotesOut(c.song, kFall);
        EXPECT_TRUE(peak >= c.low && peak <= c.high)
            << c.name << ": expected " << c.low << " to " << c.high << " notes out at once, got " << peak;
    }
}

TEST(PoolWarmupTest, CatchEffectsShowingAtOnceAreBoundedByTheChartAndByTheNotesOut) {
    const float life = (ObjectMove::kReleaseY - ObjectMove::kMissY) / (kFall * kSpeed) + 0.1f;
    const int outOrJustGone = static_cast<int>(std::ceil((life + 0.5f) / PoolWarmup::kShortestFrame));
    struct Case {
        const char* name;
        Song song;
        int low, high;
    };
    const Case cases[] = {
        {"notes a tenth of a second apart, effects of half a second", Chart(Times(20, 1, 0.1f)), 5, 6},
        {"a chord of three", Chart({1, 1, 1}), 3, 3},
        {"ten thousand notes at one time", Chart(Times(10000, 1, 0)), outOrJustGone - 1, outOrJustGone + 2},
    };
    for (const Case& c : cases) {
        const int peak = PoolWarmup::PeakCatches(c.song, kFall, 0.5f);
        EXPECT_TRUE(peak >= c.low && peak <= c.high)
            << c.name << ": expected " << c.low << " to " << c.high << " effects at once, got " << peak;
    }
}

}  // namespace
