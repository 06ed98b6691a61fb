/*
 * Checks a source chart step by step and builds the game's record from it, stopping at the first
 * fault. Run handles the command line and reads the input, ConvertText parses it, and Convert
 * hands the parsed value to a Converter, which works through the song, its sections and their
 * rows. Faults inside the Converter travel as a ChartError and leave Convert as a plain result.
 * Sections have to be converted in file order, because the Converter remembers where the last one
 * with notes ended. Run writes the output last, once the whole chart has passed and its size is
 * known.
 */
#include "tools/chart_import/chart_importer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <system_error>

#include "engine/prefs/durable_file.h"
#include "engine/io/file_reader.h"
#include "engine/io/json_reader.h"
#include "engine/io/read_limits.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kHighestLane = 7;  // 0..3 fixed lanes, 4..7 a lane drawn at random
// The game keeps times, holds, bpm and speed as floats: a larger number is refused there.
constexpr double kLargestFloat = std::numeric_limits<float>::max();

// Thrown inside the converter only; Convert turns it into a result.
struct ChartError {
    std::string message;
};

// Never returns, so code after a failed check can use the value it checked, such as a pointer from
// Find, without testing it again.
[[noreturn]] void Fail(std::string message) { throw ChartError{std::move(message)}; }

// A short rendering of a value for "got ..." (non-finite numbers too, which JSON cannot write);
// only the part shown is looked at, however large the value.
std::string Describe(const Json& value) {
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (std::isnan(d)) return "nan";
        if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    }
    return lf::JsonGot(value);
}

// A time in ms as written in a chart: whole numbers without a decimal point.
std::string Ms(double ms) {
    // Below 1e15 a double holds whole numbers exactly and the cast to 64 bits cannot overflow. So
    // 1500.0 reads as "1500", while 1500.5 goes through the JSON writer and keeps its fraction.
    if (std::floor(ms) == ms && std::fabs(ms) < 1e15) return std::to_string(static_cast<int64_t>(ms));
    return Json(ms).dump();
}

// ", got X" or ", but it is missing".
std::string Got(const Json* value) { return value ? ", got " + Describe(*value) : ", but it is missing"; }

// The pointer leads into `object` itself and is good only while that value lives unchanged. Null
// means the key is absent, which Got words differently from a value of the wrong kind; a JSON null
// is found like any other value.
const Json* Find(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A number the game can hold as a float: finite and within the float's range.
bool IsFloatNumber(const Json& v) {
    // Integers are compared as doubles too, so the range holds for both kinds of number: 1e39 is
    // finite as a double but is refused here.
    return v.is_number() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= kLargestFloat;
}

// A float without a fraction counts, so 3.0 passes and 3.5 does not. Booleans and strings are not
// numbers and fail both type tests.
bool IsWholeNumber(const Json& v) {
    if (v.is_number_integer()) return true;
    if (!v.is_number_float()) return false;
    double d = v.get<double>();
    return std::isfinite(d) && std::floor(d) == d;
}

struct Note {
    double timeMs;
    int pos;
    // The hold as the source wrote it: an integer 250 stays 250 in the output rather than becoming
    // 250.0.
    Json length;
    // Sorting moves notes away from their rows, so this is what lets an error still point at the
    // right one.
    size_t row;  // index in the section's raw rows
};

// Serves one conversion: the end of the last section with notes is carried from section to
// section, and a second Run on the same object would compare against the first chart.
class Converter {
public:
    Converter(std::string_view sourceName) : file_(sourceName) {}

    // The order of the checks decides which fault is reported when a chart has several. The
    // references and pointers taken along the way lead into `source`, and values are copied only
    // when the result is built.
    Json Run(const Json& source, std::string_view diff, const std::optional<std::string>& nameOverride) {
        if (!ChartImporter::IsDifficulty(diff))
            Fail("diff must be EASY, NORMAL or HARD, got \"" + std::string(diff) + "\"");
        if (nameOverride && nameOverride->empty()) Fail("--name: expected a non-empty song name");

        // A chart read from text nests at most this deep; one built in code is held to the same
        // bound, as its rows are copied into the result.
        if (!lf::JsonReader::WithinDepth(source))
            Fail(file_ + ": nested deeper than " + std::to_string(lf::read_limits::kMaxJsonDepth) + " levels");
        const Json* song = source.is_object() ? Find(source, "song") : nullptr;
        if (!source.is_object())
            Fail(file_ + ": expected a JSON object with the key \"song\" at the top, got " + Describe(source));
        if (!song || !song->is_object()) Fail(file_ + ": /song: expected an object" + Got(song));

        // The source's own name is required even when `nameOverride` will replace it.
        const Json* name = Find(*song, "song");
        if (!name || !name->is_string() || name->get_ref<const std::string&>().empty())
            Fail(file_ + ": /song/song: expected a non-empty string" + Got(name));
        const Json& bpm = PositiveNumber(*song, "bpm");
        const Json& speed = PositiveNumber(*song, "speed");
        const Json* needsVoices = Find(*song, "needsVoices");
        if (!needsVoices || !needsVoices->is_boolean())
            Fail(file_ + ": /song/needsVoices: expected true or false" + Got(needsVoices));
        const Json* notes = Find(*song, "notes");
        if (!notes || !notes->is_array()) Fail(file_ + ": /song/notes: expected an array of sections" + Got(notes));

        // An ordered object writes its keys in the order they are added here.
        Json chart = Json::object();
        chart["song"] = nameOverride ? Json(*nameOverride) : *name;
        chart["bpm"] = bpm;
        chart["needsVoices"] = *needsVoices;
        chart["speed"] = speed;
        chart["diff"] = std::string(diff);
        Json sections = Json::array();
        for (size_t i = 0; i < notes->size(); ++i) sections.push_back(ConvertSection((*notes)[i], i));
        chart["notes"] = std::move(sections);
        return chart;
    }

private:
    // Returns the value inside `song` rather than a converted number, so a bpm written as 120
    // stays an integer in the output. Zero is refused along with negative numbers.
    const Json& PositiveNumber(const Json& song, const char* key) {
        const Json* v = Find(song, key);
        if (!v || !IsFloatNumber(*v) || v->get<double>() <= 0)
            Fail(file_ + ": /song/" + key + ": expected a number greater than 0 within the range of a float" + Got(v));
        return *v;
    }

    // The place of a section or a row as a JSON pointer, after the file.
    static std::string Section(size_t section) { return "/song/notes/" + std::to_string(section); }
    std::string Where(size_t section) const { return file_ + ": " + Section(section); }
    // Gives, for example, "chart.json: /song/notes/2/sectionNotes/5" for section 2, row 5.
    std::string Where(size_t section, size_t row) const {
        return Where(section) + "/sectionNotes/" + std::to_string(row);
    }

    Json ConvertSection(const Json& section, size_t index) {
        if (!section.is_object()) Fail(Where(index) + ": expected an object, got " + Describe(section));
        const Json* steps = Find(section, "lengthInSteps");
        // Unlike a lane, a float such as 16.0 is refused here. An unsigned value too large for
        // int64_t turns negative in the conversion, so the test against 0 catches it.
        if (!steps || !steps->is_number_integer() || steps->get<int64_t>() < 0 ||
            steps->get<int64_t>() > INT32_MAX)
            Fail(Where(index) + "/lengthInSteps: expected a whole number from 0 to 2147483647" + Got(steps));
        const Json* mustHit = Find(section, "mustHitSection");
        if (!mustHit || !mustHit->is_boolean())
            Fail(Where(index) + "/mustHitSection: expected true or false" + Got(mustHit));
        const Json* rows = Find(section, "sectionNotes");
        if (!rows || !rows->is_array())
            Fail(Where(index) + "/sectionNotes: expected an array of note rows" + Got(rows));

        std::vector<Note> notes;
        notes.reserve(rows->size());
        for (size_t r = 0; r < rows->size(); ++r) notes.push_back(Row((*rows)[r], index, r));
        // Rows may stand in any order in the source. Stable sorting keeps notes at the same time
        // in their file order: times 1000, 500, 1000 become rows 1, 0, 2. CheckFollowsPrevious
        // needs this done first, since it takes the front and back as the earliest and latest
        // notes.
        std::stable_sort(notes.begin(), notes.end(),
                         [](const Note& a, const Note& b) { return a.timeMs < b.timeMs; });
        CheckFollowsPrevious(notes, index);

        Json data = Json::array();
        for (const Note& n : notes) {
            Json entry = Json::object();
            // The start goes from ms to seconds, 1500 becoming 1.5, while `length` below is copied
            // unconverted and stays in ms.
            entry["timeStart"] = n.timeMs / 1000.0;
            entry["pos"] = n.pos;
            entry["length"] = n.length;
            data.push_back(std::move(entry));
        }
        Json out = Json::object();
        out["lengthInSteps"] = steps->get<int64_t>();
        out["mustHitSection"] = *mustHit;
        // The raw rows keep their file order and their ms; only `sectionData` is sorted. Entries
        // at the same index in the two lists can therefore be different notes.
        out["sectionNotes"] = *rows;
        out["sectionData"] = std::move(data);
        return out;
    }

    Note Row(const Json& row, size_t section, size_t index) {
        // Exactly three: the game keeps the rows as lists of numbers, and anything more in them
        // would be kept without meaning anything.
        if (!row.is_array() || row.size() != 3)
            Fail(Where(section, index) + ": expected a row [time, lane, hold] of three numbers, got " + Describe(row));
        const Json& time = row[0];
        const Json& lane = row[1];
        const Json& hold = row[2];
        if (!IsFloatNumber(time) || time.get<double>() < 0)
            Fail(Where(section, index) + ": time must be a number of milliseconds, 0 or more, within the range of a "
                 "float, got " + Describe(time));
        // The range is tested on the double, before the cast to int in the return. A huge integer
        // such as 4294967297 is thus refused rather than cut down to a lane that looks valid.
        if (!IsWholeNumber(lane) || lane.get<double>() < 0 || lane.get<double>() > kHighestLane)
            Fail(Where(section, index) + ": lane must be a whole number from 0 to 7, got " + Describe(lane));
        if (!IsFloatNumber(hold) || hold.get<double>() < 0)
            Fail(Where(section, index) + ": hold must be a number of milliseconds, 0 or more, within the range of a "
                 "float, got " + Describe(hold));
        return Note{time.get<double>(), static_cast<int>(lane.get<double>()), hold, index};
    }

    // Notes are released strictly in list order, so a section may not start before the last
    // note of the section before it (empty sections in between are passed over).
    void CheckFollowsPrevious(const std::vector<Note>& notes, size_t index) {
        // Returning before the fields are updated keeps the last section that had notes as the one
        // to compare with.
        if (notes.empty()) return;
        const Note& first = notes.front();
        // Equal times are allowed: after a section ending at 2000 ms, the next may start at 2000
        // but not at 1999.5. The first section with notes has nothing to be compared with.
        if (previousSection_ && first.timeMs < previousLastMs_) {
            Fail(Where(index, first.row) + ": the note at " + Ms(first.timeMs) +
                 " ms comes before the last note of " + Section(*previousSection_) + " at " +
                 Ms(previousLastMs_) + " ms; sections must follow one another in time");
        }
        previousSection_ = index;
        previousLastMs_ = notes.back().timeMs;
    }

    std::string file_;
    // Unset until a section with notes has passed; `previousLastMs_` means nothing before then.
    std::optional<size_t> previousSection_;
    double previousLastMs_ = 0;
};

}  // namespace

bool ChartImporter::IsDifficulty(std::string_view diff) {
    return diff == "EASY" || diff == "NORMAL" || diff == "HARD";
}

ChartImportResult ChartImporter::Convert(const nlohmann::ordered_json& source, std::string_view sourceName,
                                         std::string_view diff, const std::optional<std::string>& nameOverride) {
    try {
        // A new Converter for each call, so no section times carry over between charts. Only
        // ChartError is turned into a result; other exceptions, such as running out of memory,
        // pass on to the caller.
        return {Converter(sourceName).Run(source, diff, nameOverride), ""};
    } catch (const ChartError& e) {
        return {nullptr, e.message};
    }
}

ChartImportResult ChartImporter::ConvertText(std::string_view sourceText, std::string_view sourceName,
                                             std::string_view diff,
                                             const std::optional<std::string>& nameOverride) {
    Json source;
    std::string error;
    // The parser's message does not go through the Converter, so the source name is put in front
    // here.
    if (!lf::JsonReader::Parse(sourceText, source, error)) return {nullptr, std::string(sourceName) + ": " + error};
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

// Works in stages, each returning at its first failure: arguments, input, conversion, size,
// output. Nothing touches the output path before the last stage.
int ChartImporter::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> diff;
    std::optional<std::string> name;
    std::vector<std::string> paths;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Help ends the run as soon as it is reached, even if required arguments are absent; a bad
        // option standing before it is reported first.
        if (a == "--help" || a == "-h") {
            out << Usage();
            return 0;
        }
        // The next argument is taken as the value whatever it looks like, so `--name --diff` names
        // the song "--diff". When an option is repeated, the last value counts.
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
            // A lone "-" lands here as well, as an ordinary path, because an option needs more
            // than one character.
            paths.push_back(a);
        }
    }
    if (!diff) {
        err << "chart_import: --diff is required\n" << Usage();
        return 1;
    }
    // Convert makes the same check, but doing it here refuses a bad difficulty before the input is
    // read.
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
    // Compares the files themselves, so two spellings of one path or a link to the source are
    // caught too. An output that does not exist yet cannot be the source, and an error from either
    // call counts as "not the same".
    if (std::filesystem::exists(output, ec) && std::filesystem::equivalent(input, output, ec)) {
        err << "chart_import: " << output << " is the source chart itself; give another OUTPUT path\n";
        return 1;
    }

    std::string text, readError;
    auto read = lf::FileReader::Read(input, lf::read_limits::kChartSourceBytes, text, readError);
    if (read != lf::FileReader::Status::Read) {
        err << "chart_import: " << readError << "\n";
        return 1;
    }
    ChartImportResult result = ConvertText(text, input, *diff, name);
    if (!result.Ok()) {
        err << result.error << "\n";
        return 1;
    }
    // The game reads a chart as any data file of its assets: one larger than that is refused there,
    // so it is refused here, before anything is written.
    const std::string chartText = result.chart.dump() + "\n";
    constexpr size_t kChartLimit = lf::read_limits::kAssetBytes;
    // The size is that of the exact text to be written, closing newline included; a chart of
    // exactly the limit is accepted.
    if (chartText.size() > kChartLimit) {
        err << "chart_import: " << output << ": the chart would take " << chartText.size() << " bytes, more than the "
            << kChartLimit << " bytes (" << kChartLimit / lf::read_limits::kMiB
            << " MiB) the game reads from a chart file; nothing is written\n";
        return 1;
    }
    std::string warning;
    std::string writeError = WriteFileAtomically(output, chartText, warning);
    if (!writeError.empty()) {
        err << writeError << "\n";
        return 1;
    }
    // By now the chart is in place, so a warning is printed but the exit status stays 0.
    if (!warning.empty()) err << "chart_import: warning: " << output << ": " << warning << "\n";
    return 0;
}
