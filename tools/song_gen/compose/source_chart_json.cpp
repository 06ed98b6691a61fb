/*
 * Turns one difficulty's chart into a JSON tree, built from the inside out: rows, then sections,
 * then the song. Ordered JSON keeps keys in the order they are assigned, so reordering the
 * assignments reorders the output.
 */
#include "tools/song_gen/compose/source_chart_json.h"

#include <cmath>

namespace songgen {

namespace {

// Whole milliseconds as whole numbers, the rest as they are.
nlohmann::ordered_json Ms(double ms) {
    // 500.0 becomes the integer 500, while 500.5 stays a double. The size limit keeps the cast
    // within int64_t and leaves infinity out of it.
    if (std::floor(ms) == ms && std::fabs(ms) < 1e15) return static_cast<int64_t>(ms);
    return ms;
}

}  // namespace

nlohmann::ordered_json SourceChartJson(const Score& score, Difficulty difficulty) {
    using Json = nlohmann::ordered_json;
    // The enum's value is the index, so Difficulty and score.charts must keep the same order.
    const SourceChart& chart = score.charts[static_cast<int>(difficulty)];
    Json sections = Json::array();
    for (const ChartSection& s : chart.sections) {
        Json rows = Json::array();
        for (const ChartRow& r : s.rows) rows.push_back(Json::array({Ms(r.timeMs), r.lane, Ms(r.holdMs)}));
        Json section = Json::object();
        section["lengthInSteps"] = s.lengthInSteps;
        section["mustHitSection"] = s.mustHitSection;
        section["sectionNotes"] = std::move(rows);
        sections.push_back(std::move(section));
    }
    Json song = Json::object();
    song["song"] = score.description.name;
    song["bpm"] = score.description.bpm;
    song["speed"] = chart.speed;
    song["needsVoices"] = true;
    song["notes"] = std::move(sections);
    Json out = Json::object();
    out["song"] = std::move(song);
    return out;
}

}  // namespace songgen
