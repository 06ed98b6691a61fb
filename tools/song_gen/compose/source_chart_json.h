// A composed source chart as the chart importer reads it: {"song": {"song", "bpm", "speed",
// "needsVoices", "notes": [{"lengthInSteps", "mustHitSection", "sectionNotes": [[time ms, lane,
// hold ms], ...]}, ...]}}.
#pragma once
#include <nlohmann/json.hpp>

#include "tools/song_gen/compose/difficulty.h"
#include "tools/song_gen/score.h"

namespace songgen {

nlohmann::ordered_json SourceChartJson(const Score& score, Difficulty difficulty);

}  // namespace songgen
