#include "engine/io/json_reader.h"

#include <vector>

#include "engine/io/file_reader.h"
#include "engine/io/json_builder.h"
#include "engine/io/json_prescan.h"

namespace lf {
namespace {

// what() reads "[json.exception.parse_error.101] parse error at line 1, column 5: <reason>":
// the tag is dropped.
std::string WithoutTag(const char* what) {
    std::string text = what;
    if (text.rfind("[json.exception.", 0) == 0) {
        size_t end = text.find("] ");
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

}  // namespace

bool JsonReader::Parse(std::string_view text, Json& out, std::string& error) {
    if (std::string problem = JsonPrescan::Check(text, read_limits::kMaxJsonDepth); !problem.empty()) {
        error = std::move(problem);
        return false;
    }
    try {
        // Built as read (each object's keys indexed): the time a text of any shape takes is its length's.
        Json value;
        JsonBuilder builder(value);
        Json::sax_parse(text.begin(), text.end(), &builder);
        out = std::move(value);
        return true;
    } catch (const Json::parse_error& e) {
        error = "not valid JSON at byte " + std::to_string(e.byte) + ": " + WithoutTag(e.what());
    } catch (const Json::exception& e) {  // out_of_range, type_error, ...: whatever the prescan let through
        error = "not valid JSON: " + WithoutTag(e.what());
    }
    return false;
}

bool JsonReader::ReadFile(const std::filesystem::path& file, size_t maxBytes, Json& out, std::string& error) {
    std::string text;
    if (FileReader::Read(file, maxBytes, text, error) != FileReader::Status::Read) return false;
    if (!Parse(text, out, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

bool JsonReader::WithinDepth(const Json& value, int maxDepth) {
    // Depth-first with a list of (value, its depth); a container counts one level.
    std::vector<std::pair<const Json*, int>> pending{{&value, 1}};
    while (!pending.empty()) {
        auto [at, depth] = pending.back();
        pending.pop_back();
        if (!at->is_structured()) continue;
        if (depth > maxDepth) return false;
        for (const Json& child : *at) pending.emplace_back(&child, depth + 1);
    }
    return true;
}

}  // namespace lf
