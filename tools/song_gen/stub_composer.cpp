// A stand-in for the composer, linked only while tools/song_gen/compose/ has no sources: a fixed
// four-bar pattern at the description's tempo and key, repeated to its length, so that the
// renderers, song_gen and the build can run on scores of a real song's size.
#include <cmath>
#include <string>
#include <vector>

#include "engine/io/json_reader.h"
#include "tools/song_gen/compose/composer.h"

namespace songgen {

namespace {

constexpr size_t kMaxDescriptionBytes = 64 * 1024;

// On success `value` points into `json`, so it can be used only while that object lives unchanged.
// A missing key leaves `value` as it was.
bool Field(const lf::Json& json, const char* key, const std::filesystem::path& file, std::string& error,
           const lf::Json*& value) {
    auto it = json.find(key);
    if (it == json.end()) {
        error = file.string() + ": /" + key + ": missing";
        return false;
    }
    value = &*it;
    return true;
}

// Returns false in every case, so that a caller can report and leave with one `return Fail(...)`.
bool Fail(const std::filesystem::path& file, const char* key, const std::string& what, const lf::Json& got,
          std::string& error) {
    error = file.string() + ": /" + key + ": expected " + what + ", got " + lf::JsonGot(got);
    return false;
}

}  // namespace

// Checks the fields one after another and stops at the first bad one. They gather in a local
// object that reaches `out` only when all have passed, so a failure leaves `out` untouched. Each
// test looks at the type before calling get, which throws on a value of the wrong type.
bool ReadDescription(const std::filesystem::path& file, SongDescription& out, std::string& error) {
    lf::Json json;
    if (!lf::JsonReader::ReadFile(file, kMaxDescriptionBytes, json, error)) return false;
    if (!json.is_object()) return Fail(file, "", "an object", json, error);
    SongDescription d;
    const lf::Json* v = nullptr;
    if (!Field(json, "id", file, error, v)) return false;
    if (!v->is_string() || v->get<std::string>().empty()) return Fail(file, "id", "a file name", *v, error);
    d.id = v->get<std::string>();
    if (!Field(json, "name", file, error, v)) return false;
    if (!v->is_string() || v->get<std::string>().empty()) return Fail(file, "name", "a name", *v, error);
    d.name = v->get<std::string>();
    if (!Field(json, "bpm", file, error, v)) return false;
    if (!v->is_number() || !(v->get<double>() >= 40 && v->get<double>() <= 240))
        return Fail(file, "bpm", "a number from 40 to 240", *v, error);
    d.bpm = v->get<double>();
    if (!Field(json, "key", file, error, v)) return false;
    if (!v->is_number_integer() || v->get<int64_t>() < 0 || v->get<int64_t>() > 11)
        return Fail(file, "key", "a pitch class 0..11", *v, error);
    d.key = v->get<int>();
    if (!Field(json, "minor", file, error, v)) return false;
    if (!v->is_boolean()) return Fail(file, "minor", "true or false", *v, error);
    d.minor = v->get<bool>();
    if (!Field(json, "length", file, error, v)) return false;
    if (!v->is_number() || !(v->get<double>() >= 5 && v->get<double>() <= 300))
        return Fail(file, "length", "seconds from 5 to 300", *v, error);
    d.lengthSeconds = v->get<double>();
    if (!Field(json, "style", file, error, v)) return false;
    if (!v->is_string()) return Fail(file, "style", "a style name", *v, error);
    d.style = v->get<std::string>();
    if (!Field(json, "seed", file, error, v)) return false;
    // The parser stores whole numbers of 0 or more as unsigned, so -1 and 1.0 are both refused.
    if (!v->is_number_unsigned()) return Fail(file, "seed", "a whole number of 0 or more", *v, error);
    d.seed = v->get<uint64_t>();
    if (!Field(json, "tutorial", file, error, v)) return false;
    if (!v->is_boolean()) return Fail(file, "tutorial", "true or false", *v, error);
    d.tutorial = v->get<bool>();
    out = d;
    return true;
}

Score Compose(const SongDescription& description) {
    Score score;
    score.description = description;
    const double beat = 60.0 / description.bpm;
    const double bar = 4 * beat;
    // Rounds up to whole groups of four bars, so that the chord pattern finishes: 90 s at 120 bpm
    // has bars of 2 s, 90 / 2 / 4 = 11.25 goes up to 12, and 12 * 4 = 48 bars last 96 s.
    const int bars = std::max(4, static_cast<int>(std::ceil(description.lengthSeconds / bar / 4)) * 4);
    const int tonic = 48 + description.key;
    // I - vi - IV - V (or i - VI - iv - v), as semitones above the tonic.
    const int roots[4] = {0, description.minor ? 8 : 9, 5, 7};
    // Which chords take a minor third, index for index with `roots`: in a major key only the
    // second, in a minor key all but the second.
    const bool minorChord[4] = {description.minor, !description.minor, description.minor, description.minor};

    Part drums{"drums", 9, 0, 100, 64, {}};
    Part bass{"bass", 1, 33, 100, 64, {}};
    Part chords{"chords", 2, 4, 80, 44, {}};
    Part lead{"lead", 3, 80, 70, 84, {}};
    const int melody[8] = {12, 14, 16, 19, 16, 14, 12, 7};
    for (int b = 0; b < bars; ++b) {
        const double t0 = b * bar;
        const int root = tonic + roots[b % 4];
        for (int k = 0; k < 4; ++k) {
            drums.notes.push_back({t0 + k * beat, 0.1, k % 2 == 0 ? 36 : 38, 100});
            drums.notes.push_back({t0 + k * beat + beat / 2, 0.1, 42, 70});
            bass.notes.push_back({t0 + k * beat, beat * 0.9, root - 12 + (k == 3 ? 7 : 0), 96});
        }
        for (int interval : {0, minorChord[b % 4] ? 3 : 4, 7}) chords.notes.push_back({t0, bar * 0.95, root + 12 + interval, 72});
        for (int k = 0; k < 2; ++k) lead.notes.push_back({t0 + k * 2 * beat, beat * 1.5, tonic + 12 + melody[(b * 2 + k) % 8], 90});
    }
    score.parts = {drums, bass, chords, lead};

    // Two bars of the opponent, then two of the player, a sung note on every beat.
    for (int b = 0; b < bars; ++b) {
        const bool player = (b / 2) % 2 == 1;
        for (int k = 0; k < 4; ++k) {
            SungNote n;
            n.start = b * bar + k * beat;
            n.duration = k == 3 ? beat * 0.9 : beat * 0.45;
            // Four notes a bar run through the melody in two bars, so each singer's turn holds the
            // whole phrase, the opponent's an octave lower. With key 0 the phrase starts on 72 for
            // the player and on 60 for the opponent.
            n.pitch = tonic + 12 + melody[(b * 4 + k) % 8] + (player ? 0 : -12);
            n.lane = (b + k) % 4;
            n.player = player;
            score.sung.push_back(n);
        }
    }
    score.lengthSeconds = bars * bar + 2.0;

    // The charts: every sung note on HARD, every other one on NORMAL, every fourth on EASY; a
    // section a bar.
    for (int diff = 0; diff < 3; ++diff) {
        SourceChart& chart = score.charts[diff];
        chart.speed = 1.6 + 0.3 * diff;
        // Keeps the notes whose running number divides by this: EASY gets beat 0 of each bar,
        // NORMAL beats 0 and 2, HARD all four.
        const int every = diff == 2 ? 1 : diff == 1 ? 2 : 4;
        for (int b = 0; b < bars; ++b) {
            ChartSection section;
            // Has to stay the same rule as `player` above, or a section would be given to the
            // singer who is silent in it.
            section.mustHitSection = (b / 2) % 2 == 1;
            for (int k = 0; k < 4; ++k) {
                // Relies on the sung loop having pushed exactly four notes per bar, in order: bar
                // 2, beat 1 is entry 9.
                const SungNote& n = score.sung[static_cast<size_t>(b * 4 + k)];
                if ((b * 4 + k) % every != 0) continue;
                // Only beat 3 becomes a hold, so only HARD has any. The hold is 0.8 of the sung
                // note: at 120 bpm a note of 450 ms gives a hold of 360 ms.
                section.rows.push_back({n.start * 1000, n.lane, k == 3 ? n.duration * 1000 * 0.8 : 0});
            }
            chart.sections.push_back(section);
        }
    }
    return score;
}

}  // namespace songgen
