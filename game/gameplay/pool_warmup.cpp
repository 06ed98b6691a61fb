#include "game/gameplay/pool_warmup.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/object/game_object.h"
#include "game/gameplay/object_move.h"
#include "game/util/simple_pool.h"

namespace {
// The most intervals [start, end) that overlap at one moment.
int32_t PeakOverlap(std::vector<std::pair<float, int>>& edges) {
    std::sort(edges.begin(), edges.end());  // an end (-1) before a start (+1) at the same time
    int32_t now = 0, peak = 0;
    for (const auto& [at, step] : edges) {
        now += step;
        peak = std::max(peak, now);
    }
    return peak;
}
}  // namespace

int32_t PoolWarmup::PeakNotesOut(const Song& song, float fallSpeed) {
    const float speed = fallSpeed * song.speed;
    if (!(speed > 0)) return 0;
    const float toMiss = (ObjectMove::kReleaseY - ObjectMove::kMissY) / speed;
    constexpr float kLinger = 0.1f;  // a caught tap note leaves this long after the catch
    std::vector<std::pair<float, int>> edges;
    for (const Notes& section : song.notes) {
        for (const SectionNotes& note : section.sectionData) {
            const float beats = note.length * song.bpm / 60000.0f;
            const float life = toMiss + kLinger + 2 * beats / speed;
            edges.emplace_back(note.timeStart, 1);
            edges.emplace_back(note.timeStart + life, -1);
        }
    }
    return PeakOverlap(edges);
}

int32_t PoolWarmup::PeakCatches(const Song& song, float seconds) {
    std::vector<std::pair<float, int>> edges;
    for (const Notes& section : song.notes) {
        if (!section.mustHitSection) continue;
        for (const SectionNotes& note : section.sectionData) {
            edges.emplace_back(note.timeStart, 1);
            edges.emplace_back(note.timeStart + seconds, -1);
        }
    }
    return PeakOverlap(edges);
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
