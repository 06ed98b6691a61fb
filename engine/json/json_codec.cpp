#include "engine/json/json_codec.h"

#include <charconv>

namespace lf {
namespace {

constexpr size_t kMaxGotLength = 60;

// An error that already says where it is starts with its path: ".Name..." or "[3]...".
bool HasPath(const std::string& error) { return !error.empty() && (error[0] == '.' || error[0] == '['); }

void Prefix(std::string& error, const std::string& segment) {
    if (HasPath(error)) {
        error.insert(0, segment);
    } else {
        error.insert(0, segment + ": ");
    }
}

}  // namespace

std::string JsonGot(const Json& value) {
    std::string text = JsonDump(value);
    if (text.size() <= kMaxGotLength) return text;
    size_t cut = kMaxGotLength - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters only
    text.resize(cut);
    return text + "...";
}

bool JsonExpected(std::string& error, std::string_view what, const Json& got) {
    error = "expected ";
    error += what;
    error += ", got ";
    error += JsonGot(got);
    return false;
}

void JsonErrorInField(std::string& error, std::string_view name) { Prefix(error, "." + std::string(name)); }

void JsonErrorAtIndex(std::string& error, size_t index) { Prefix(error, "[" + std::to_string(index) + "]"); }

std::string JsonErrorText(std::string error) {
    if (!error.empty() && error[0] == '.') error.erase(0, 1);
    return error;
}

std::string JsonDump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

bool JsonParse(std::string_view text, Json& out, std::string& error) {
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::parse_error& e) {
        error = JsonParseErrorText(e);
        return false;
    }
}

std::string JsonParseErrorText(const Json::parse_error& e) {
    // what() reads "[json.exception.parse_error.101] parse error at line 1, column 5: <reason>";
    // keep the line and column and put the byte first.
    std::string what = e.what();
    size_t start = what.find("parse error");
    if (start != std::string::npos) what.erase(0, start);
    return "not valid JSON at byte " + std::to_string(e.byte) + ": " + what;
}

double FloatForJson(float value) {
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (written.ec != std::errc()) return value;
    double shortest = 0;
    auto read = std::from_chars(buffer, written.ptr, shortest);
    // NaN, infinities and the rare decimal that rounds differently as a double keep the exact value.
    if (read.ec != std::errc() || static_cast<float>(shortest) != value) return value;
    return shortest;
}

bool JsonReadFloats(const Json& in, float* out, size_t count, std::string_view shape, std::string& error) {
    if (!in.is_array() || in.size() != count) return JsonExpected(error, shape, in);
    for (size_t i = 0; i < count; ++i) {
        if (!JsonCodec<float>::Read(in[i], out[i], error)) {
            JsonErrorAtIndex(error, i);
            return false;
        }
    }
    return true;
}

void JsonWriteFloats(const float* values, size_t count, Json& out) {
    out = Json::array();
    for (size_t i = 0; i < count; ++i) out.push_back(FloatForJson(values[i]));
}

}  // namespace lf
