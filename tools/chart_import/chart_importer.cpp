#include "tools/chart_import/chart_importer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "engine/prefs/durable_file.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kHighestLane = 7;  // 0..3 fixed lanes, 4..7 a lane drawn at random
constexpr size_t kMaxShownValue = 40;

// Thrown inside the converter only; Convert turns it into a result.
struct ChartError {
    std::string message;
};

[[noreturn]] void Fail(std::string message) { throw ChartError{std::move(message)}; }

// A short rendering of a value for "got ..." (non-finite numbers too, which JSON cannot write).
std::string Describe(const Json& value) {
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (std::isnan(d)) return "nan";
        if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    }
    std::string text = value.dump();
    if (text.size() > kMaxShownValue) text = text.substr(0, kMaxShownValue - 3) + "...";
    return text;
}

// A time in ms as written in a chart: whole numbers without a decimal point.
std::string Ms(double ms) {
    if (std::floor(ms) == ms && std::fabs(ms) < 1e15) return std::to_string(static_cast<int64_t>(ms));
    return Json(ms).dump();
}

// ", got X" or ", but it is missing".
std::string Got(const Json* value) { return value ? ", got " + Describe(*value) : ", but it is missing"; }

const Json* Find(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool IsFiniteNumber(const Json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

bool IsWholeNumber(const Json& v) {
    if (v.is_number_integer()) return true;
    if (!v.is_number_float()) return false;
    double d = v.get<double>();
    return std::isfinite(d) && std::floor(d) == d;
}

struct Note {
    double timeMs;
    int pos;
    Json length;
    size_t row;  // index in the section's raw rows
};

class Converter {
public:
    Converter(std::string_view sourceName) : file_(sourceName) {}

    Json Run(const Json& source, std::string_view diff, const std::optional<std::string>& nameOverride) {
        if (!ChartImporter::IsDifficulty(diff))
            Fail("diff must be EASY, NORMAL or HARD, got \"" + std::string(diff) + "\"");
        if (nameOverride && nameOverride->empty()) Fail("--name: expected a non-empty song name");

        const Json* song = source.is_object() ? Find(source, "song") : nullptr;
        if (!source.is_object())
            Fail(file_ + ": expected a JSON object with the key \"song\" at the top, got " + Describe(source));
        if (!song || !song->is_object()) Fail(file_ + ": song: expected an object" + Got(song));

        const Json* name = Find(*song, "song");
        if (!name || !name->is_string() || name->get_ref<const std::string&>().empty())
            Fail(file_ + ": song.song: expected a non-empty string" + Got(name));
        const Json& bpm = PositiveNumber(*song, "bpm");
        const Json& speed = PositiveNumber(*song, "speed");
        const Json* needsVoices = Find(*song, "needsVoices");
        if (!needsVoices || !needsVoices->is_boolean())
            Fail(file_ + ": song.needsVoices: expected true or false" + Got(needsVoices));
        const Json* notes = Find(*song, "notes");
        if (!notes || !notes->is_array()) Fail(file_ + ": song.notes: expected an array of sections" + Got(notes));

        Json chart = Json::object();
        chart["song"] = nameOverride ? Json(*nameOverride) : *name;
        chart["bpm"] = bpm;
        chart["needsVoices"] = *needsVoices;
        chart["speed"] = speed;
        chart["diff"] = std::string(diff);
        Json sections = Json::array();
        for (size_t i = 0; i < notes->size(); ++i) sections.push_back(Section((*notes)[i], i));
        chart["notes"] = std::move(sections);
        return chart;
    }

private:
    const Json& PositiveNumber(const Json& song, const char* key) {
        const Json* v = Find(song, key);
        if (!v || !IsFiniteNumber(*v) || v->get<double>() <= 0)
            Fail(file_ + ": song." + key + ": expected a number greater than 0" + Got(v));
        return *v;
    }

    std::string Where(size_t section) const { return file_ + ": section " + std::to_string(section); }
    std::string Where(size_t section, size_t row) const {
        return Where(section) + ", row " + std::to_string(row);
    }

    Json Section(const Json& section, size_t index) {
        if (!section.is_object()) Fail(Where(index) + ": expected an object, got " + Describe(section));
        const Json* steps = Find(section, "lengthInSteps");
        if (!steps || !steps->is_number_integer() || steps->get<int64_t>() < 0 ||
            steps->get<int64_t>() > INT32_MAX)
            Fail(Where(index) + ": lengthInSteps: expected a whole number, 0 or more" + Got(steps));
        const Json* mustHit = Find(section, "mustHitSection");
        if (!mustHit || !mustHit->is_boolean())
            Fail(Where(index) + ": mustHitSection: expected true or false" + Got(mustHit));
        const Json* rows = Find(section, "sectionNotes");
        if (!rows || !rows->is_array())
            Fail(Where(index) + ": sectionNotes: expected an array of note rows" + Got(rows));

        std::vector<Note> notes;
        notes.reserve(rows->size());
        for (size_t r = 0; r < rows->size(); ++r) notes.push_back(Row((*rows)[r], index, r));
        std::stable_sort(notes.begin(), notes.end(),
                         [](const Note& a, const Note& b) { return a.timeMs < b.timeMs; });
        CheckFollowsPrevious(notes, index);

        Json data = Json::array();
        for (const Note& n : notes) {
            Json entry = Json::object();
            entry["timeStart"] = n.timeMs / 1000.0;
            entry["pos"] = n.pos;
            entry["length"] = n.length;
            data.push_back(std::move(entry));
        }
        Json out = Json::object();
        out["lengthInSteps"] = steps->get<int64_t>();
        out["mustHitSection"] = *mustHit;
        out["sectionNotes"] = *rows;
        out["sectionData"] = std::move(data);
        return out;
    }

    Note Row(const Json& row, size_t section, size_t index) {
        if (!row.is_array() || row.size() < 3)
            Fail(Where(section, index) + ": expected a row [time, lane, hold] of at least three numbers, got " +
                 Describe(row));
        const Json& time = row[0];
        const Json& lane = row[1];
        const Json& hold = row[2];
        if (!IsFiniteNumber(time) || time.get<double>() < 0)
            Fail(Where(section, index) + ": time must be a number of milliseconds, 0 or more, got " + Describe(time));
        if (!IsWholeNumber(lane) || lane.get<double>() < 0 || lane.get<double>() > kHighestLane)
            Fail(Where(section, index) + ": lane must be a whole number from 0 to 7, got " + Describe(lane));
        if (!IsFiniteNumber(hold) || hold.get<double>() < 0)
            Fail(Where(section, index) + ": hold must be a number of milliseconds, 0 or more, got " + Describe(hold));
        return Note{time.get<double>(), static_cast<int>(lane.get<double>()), hold, index};
    }

    // Notes are released strictly in list order, so a section may not start before the last
    // note of the section before it (empty sections in between are passed over).
    void CheckFollowsPrevious(const std::vector<Note>& notes, size_t index) {
        if (notes.empty()) return;
        const Note& first = notes.front();
        if (previousSection_ && first.timeMs < previousLastMs_) {
            Fail(Where(index, first.row) + ": the note at " + Ms(first.timeMs) +
                 " ms comes before the last note of section " + std::to_string(*previousSection_) + " at " +
                 Ms(previousLastMs_) + " ms; sections must follow one another in time");
        }
        previousSection_ = index;
        previousLastMs_ = notes.back().timeMs;
    }

    std::string file_;
    std::optional<size_t> previousSection_;
    double previousLastMs_ = 0;
};

std::string ReadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read: " + std::strerror(errno);
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) error = path + ": cannot be read";
    return text.str();
}

}  // namespace

bool ChartImporter::IsDifficulty(std::string_view diff) {
    return diff == "EASY" || diff == "NORMAL" || diff == "HARD";
}

ChartImportResult ChartImporter::Convert(const nlohmann::ordered_json& source, std::string_view sourceName,
                                         std::string_view diff, const std::optional<std::string>& nameOverride) {
    try {
        return {Converter(sourceName).Run(source, diff, nameOverride), ""};
    } catch (const ChartError& e) {
        return {nullptr, e.message};
    }
}

ChartImportResult ChartImporter::ConvertText(std::string_view sourceText, std::string_view sourceName,
                                             std::string_view diff,
                                             const std::optional<std::string>& nameOverride) {
    Json source;
    try {
        source = Json::parse(sourceText);
    } catch (const nlohmann::json::exception& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag; keep its line and column.
        std::string what = e.what();
        size_t tagEnd = what.find("] ");
        if (what.rfind("[json.exception.", 0) == 0 && tagEnd != std::string::npos) what = what.substr(tagEnd + 2);
        return {nullptr, std::string(sourceName) + ": not valid JSON: " + what};
    }
    return Convert(source, sourceName, diff, nameOverride);
}

std::string ChartImporter::WriteFileAtomically(const std::string& path, std::string_view text, std::string& warning) {
    std::string error;
    if (!lf::DurableFile::WriteAtomically(path, text, error, warning)) return path + ": cannot be written: " + error;
    return "";
}

const char* ChartImporter::Usage() {
    return "usage: chart_import --diff EASY|NORMAL|HARD [--name NAME] INPUT.json OUTPUT.json\n"
           "  Converts a source chart (times and holds in ms) into the game's chart for one difficulty.\n"
           "  --diff   the chart's difficulty\n"
           "  --name   the song's name in the output, instead of the one in INPUT\n"
           "  Sections and rows are counted from 0 in messages. OUTPUT is left untouched on error.\n";
}

int ChartImporter::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> diff;
    std::optional<std::string> name;
    std::vector<std::string> paths;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out << Usage();
            return 0;
        }
        if (a == "--diff" || a == "--name") {
            if (i + 1 >= args.size()) {
                err << "chart_import: " << a << " needs a value\n" << Usage();
                return 1;
            }
            (a == "--diff" ? diff : name) = args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            err << "chart_import: unknown option " << a << "\n" << Usage();
            return 1;
        } else {
            paths.push_back(a);
        }
    }
    if (!diff) {
        err << "chart_import: --diff is required\n" << Usage();
        return 1;
    }
    if (!IsDifficulty(*diff)) {
        err << "chart_import: --diff must be EASY, NORMAL or HARD, got \"" << *diff << "\"\n";
        return 1;
    }
    if (paths.size() != 2) {
        err << "chart_import: expected INPUT.json and OUTPUT.json, got " << paths.size() << " path(s)\n"
            << Usage();
        return 1;
    }
    const std::string& input = paths[0];
    const std::string& output = paths[1];
    std::error_code ec;
    if (std::filesystem::exists(output, ec) && std::filesystem::equivalent(input, output, ec)) {
        err << "chart_import: " << output << " is the source chart itself; give another OUTPUT path\n";
        return 1;
    }

    std::string readError;
    std::string text = ReadFile(input, readError);
    if (!readError.empty()) {
        err << readError << "\n";
        return 1;
    }
    ChartImportResult result = ConvertText(text, input, *diff, name);
    if (!result.Ok()) {
        err << result.error << "\n";
        return 1;
    }
    std::string warning;
    std::string writeError = WriteFileAtomically(output, result.chart.dump() + "\n", warning);
    if (!writeError.empty()) {
        err << writeError << "\n";
        return 1;
    }
    if (!warning.empty()) err << "chart_import: warning: " << output << ": " << warning << "\n";
    return 0;
}
