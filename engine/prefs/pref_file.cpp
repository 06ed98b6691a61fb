/*
 * Preferences are turned into a JSON object and back, with each value wrapped in an object whose
 * single member names its type, as in "volume": {"float": 0.5}, so that an int and a float stay
 * distinct. Write lays out one entry per line in the map's order. Read splits the text into
 * members and parses each on its own, so a damaged entry lands in badEntries while the others
 * still load.
 */
#include "engine/prefs/pref_file.h"

#include <cmath>
#include <limits>

#include "engine/io/json_members.h"
#include "engine/io/json_reader.h"
#include "engine/json/json_codec.h"
#include "engine/log/log.h"

namespace lf {
namespace {

// JSON has no number for these.
constexpr const char* kNotANumber = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

constexpr std::string_view kEntryShape = R"(an object with one member "string", "int" or "float")";

// Strict first, so that text which is not valid UTF-8 is noticed and reported.
std::string DumpReported(const Json& value, std::string_view key, std::string_view what) {
    try {
        return value.dump();
    } catch (const Json::type_error&) {
        // The key goes through JsonDump for the message too, since its own bytes may be the
        // invalid ones.
        Log::Warning("preference " + JsonDump(Json(std::string(key))) + ": the " + std::string(what) +
                     " is not valid UTF-8; the bad bytes are saved as U+FFFD");
        return JsonDump(value);
    }
}

void WriteValue(const PrefValue& value, Json& out, std::string_view& type) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        type = PrefFile::kString;
        JsonCodec<std::string>::Write(*text, out);
    } else if (const auto* whole = std::get_if<int32_t>(&value)) {
        type = PrefFile::kInt;
        JsonCodec<int32_t>::Write(*whole, out);
    } else {
        type = PrefFile::kFloat;
        float number = std::get<float>(value);
        // The JSON library would dump NaN and the infinities as null and lose the value, so they
        // go out as strings that ReadFloat turns back.
        if (std::isnan(number)) {
            out = kNotANumber;
        } else if (std::isinf(number)) {
            out = number > 0 ? kInfinity : kMinusInfinity;
        } else {
            JsonCodec<float>::Write(number, out);
        }
    }
}

template <class T>
bool ReadTyped(const Json& in, PrefValue& out, std::string& error) {
    // Read into a local first, so out keeps its value when the codec refuses the input.
    T value{};
    if (!JsonCodec<T>::Read(in, value, error)) return false;
    out = std::move(value);
    return true;
}

bool ReadFloat(const Json& in, PrefValue& out, std::string& error) {
    // Only the three exact spellings WriteValue produces are accepted; a string such as "1.5" or
    // "inf" is an error.
    if (in.is_string()) {
        const auto& text = in.get_ref<const std::string&>();
        if (text == kNotANumber) {
            out = std::numeric_limits<float>::quiet_NaN();
        } else if (text == kInfinity) {
            out = std::numeric_limits<float>::infinity();
        } else if (text == kMinusInfinity) {
            out = -std::numeric_limits<float>::infinity();
        } else {
            return JsonExpected(error, R"(a number, "NaN", "Infinity" or "-Infinity")", in);
        }
        return true;
    }
    return ReadTyped<float>(in, out, error);
}

bool ReadEntry(const Json& entry, PrefValue& out, std::string& error) {
    // Exactly one member is required: with none there is no type, and with two it would be unclear
    // which counts. The check also makes begin() below valid.
    if (!entry.is_object() || entry.size() != 1) return JsonExpected(error, kEntryShape, entry);
    const auto& [type, value] = *entry.get_ref<const Json::object_t&>().begin();
    if (type == PrefFile::kString) return ReadTyped<std::string>(value, out, error);
    if (type == PrefFile::kInt) return ReadTyped<int32_t>(value, out, error);
    if (type == PrefFile::kFloat) return ReadFloat(value, out, error);
    error = "unknown type " + JsonGot(Json(type)) + R"( (expected "string", "int" or "float"))";
    return false;
}

}  // namespace

std::string PrefFile::Write(const PrefMap& values) {
    if (values.empty()) return "{}\n";
    std::string text = "{\n";
    bool first = true;
    for (const auto& [key, value] : values) {
        // The comma goes before every entry but the first, since JSON allows none after the last.
        if (!first) text += ",\n";
        first = false;
        Json json;
        std::string_view type;
        WriteValue(value, json, type);
        text += "  ";
        text += DumpReported(Json(key), key, "key");
        text += ": {\"";
        text += type;
        text += "\": ";
        text += DumpReported(json, key, "value");
        text += "}";
    }
    text += "\n}\n";
    return text;
}

bool PrefFile::Read(std::string_view text, PrefMap& values, std::vector<BadEntry>& badEntries, std::string& error) {
    std::vector<JsonMembers::Member> members;
    if (!JsonMembers::Split(text, members, error)) {
        // Other split errors end the read with their own message. For a text such as [1] the parse
        // below succeeds, and the error then comes from JsonExpected.
        if (error != JsonMembers::kNotAnObject) return false;
        // Not an object at all: the reader says what it is instead.
        Json top;
        if (!JsonReader::Parse(text, top, error)) return false;
        return JsonExpected(error, "an object of typed entries", top);
    }
    for (const JsonMembers::Member& member : members) {
        Json entry;
        PrefValue value;
        std::string problem;
        if (JsonReader::Parse(member.text, entry, problem) && ReadEntry(entry, value, problem)) {
            // values is not cleared beforehand, so entries add to or replace what the caller
            // passed in. If a key comes twice, the later readable one wins.
            values[member.key] = std::move(value);
        } else {
            // problem holds the message of whichever step failed, the parse or ReadEntry.
            badEntries.push_back({member.key, std::string(member.text), member.line, std::move(problem)});
        }
    }
    return true;
}

}  // namespace lf
