// Turns a song's source chart (times and holds in milliseconds, raw note rows) into the chart
// record the game loads, refusing a malformed chart with a message that says where it is wrong.
#pragma once
#include <nlohmann/json.hpp>

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The outcome of a conversion: the chart, or the reason it was refused.
struct ChartImportResult {
    nlohmann::ordered_json chart;  // null when refused
    std::string error;             // "" on success

    bool Ok() const { return error.empty(); }
};

class ChartImporter {
public:
    // Converts a parsed source chart. `sourceName` is the file named in messages; `diff` is
    // "EASY", "NORMAL" or "HARD"; `nameOverride`, when present, replaces the song's name.
    // Sections and rows are counted from 0 in messages, as they stand in the file.
    static ChartImportResult Convert(const nlohmann::ordered_json& source, std::string_view sourceName,
                                     std::string_view diff,
                                     const std::optional<std::string>& nameOverride = std::nullopt);

    // The same, from the text of the file; text that is not JSON is refused with its position.
    static ChartImportResult ConvertText(std::string_view sourceText, std::string_view sourceName,
                                         std::string_view diff,
                                         const std::optional<std::string>& nameOverride = std::nullopt);

    static bool IsDifficulty(std::string_view diff);

    // Writes `text` to `path` as the preference store saves: through a temporary file of its
    // own beside it, flushed to disk and renamed, so that a failure leaves any earlier file at
    // `path` as it was. Returns "" or the reason it failed; `warning` is set when the file was
    // written but its folder could not be flushed.
    static std::string WriteFileAtomically(const std::string& path, std::string_view text, std::string& warning);

    // The whole command line: `chart_import --diff EASY|NORMAL|HARD [--name NAME] INPUT OUTPUT`.
    // Returns the exit status (0 done, 1 refused); messages go to `err`, usage to `out`.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    static const char* Usage();
};
