#include "game/gameplay/pool_warmup.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/object/game_object.h"
#include "game/gameplay/object_move.h"
#include "game/util/simple_pool.h"

namespace {
// The most intervals [start, end) that overlap at one moment.
int32_t PeakOverlap(std::vector<std::pair<double, int>>& edges) {
    std::sort(edges.begin(), edges.end());  // an end (-1) before a start (+1) at the same time
    int32_t now = 0, peak = 0;
    for (const auto& [at, step] : edges) {
        now += step;
        peak = std::max(peak, now);
    }
    return peak;
}
}  // namespace

namespace {
// A note's stay in play by its schedule: from its time until it leaves.
float Life(const Song& song, const SectionNotes& note, float speed) {
    const float toMiss = (ObjectMove::kReleaseY - ObjectMove::kMissY) / speed;
    constexpr float kLinger = 0.1f;  // a caught tap note leaves this long after the catch
    const float beats = note.length * song.bpm / 60000.0f;
    return toMiss + kLinger + 2 * beats / speed;
}

// Calls visit(section, note, release, leave) for every note in release order (the chart's order): out
// from `release`, one a frame at the earliest, until `leave`, its schedule's end (a frame at
// least).
template <class F>
void EachRelease(const Song& song, float speed, F visit) {
    // In double: a chart of hundreds of thousands of notes at one time releases them over an hour.
    double previous = -1e30;
    for (const Notes& section : song.notes) {
        for (const SectionNotes& note : section.sectionData) {
            const double release = std::max<double>(note.timeStart, previous + PoolWarmup::kShortestFrame);
            previous = release;
            const double leave = std::max<double>(note.timeStart + Life(song, note, speed), release + PoolWarmup::kShortestFrame);
            visit(section, note, release, leave);
        }
    }
}
}  // namespace

int32_t PoolWarmup::PeakNotesOut(const Song& song, float fallSpeed) {
    const float speed = fallSpeed * song.speed;
    if (!(speed > 0)) return 0;
    std::vector<std::pair<double, int>> edges;
    EachRelease(song, speed, [&](const Notes&, const SectionNotes&, double release, double leave) {
        edges.emplace_back(release, 1);
        edges.emplace_back(leave, -1);
    });
    return PeakOverlap(edges);
}

int32_t PoolWarmup::PeakCatches(const Song& song, float fallSpeed, float seconds) {
    // Catches within any `seconds` of the chart's times.
    std::vector<std::pair<double, int>> edges;
    for (const Notes& section : song.notes) {
        if (!section.mustHitSection) continue;
        for (const SectionNotes& note : section.sectionData) {
            edges.emplace_back(note.timeStart, 1);
            edges.emplace_back(static_cast<double>(note.timeStart) + seconds, -1);
        }
    }
    const int32_t byTimes = PeakOverlap(edges);
    const float speed = fallSpeed * song.speed;
    if (!(speed > 0)) return byTimes;
    // A note is caught while it is out, so an effect showing at a moment belongs to a note out
    // then or gone less than `seconds` before.
    edges.clear();
    EachRelease(song, speed, [&](const Notes& section, const SectionNotes&, double release, double leave) {
        if (!section.mustHitSection) return;
        edges.emplace_back(release, 1);
        edges.emplace_back(leave + seconds, -1);
    });
    return std::min(byTimes, PeakOverlap(edges));
}

void PoolWarmup::Fill(lf::GameObject* prefab, int32_t count) {
    if (!prefab || count <= 0) return;
    // Taken all at once (the waiting ones first, then new ones), then all given back.
    std::vector<lf::GameObject*> taken;
    taken.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        if (lf::GameObject* o = SimplePool::Spawn(prefab, {0, 100, 0}, lf::Quat::Identity(), true)) taken.push_back(o);
    }
    for (lf::GameObject* o : taken) SimplePool::Despawn(o);
}
