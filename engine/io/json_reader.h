// The one way the game reads JSON, from text or from a file: the file through FileReader
// (regular files of a bounded size only), the text checked by JsonPrescan (nesting depth,
// numbers a double cannot hold) before it is parsed, and every exception of the JSON library
// turned into a message. A value read here nests at most read_limits::kMaxJsonDepth deep.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/read_limits.h"
#include "engine/json/json_record.h"

namespace lf {

class JsonReader {
public:
    // False with the problem in `error`: "not valid JSON at byte N: ...", "nested deeper than
    // 64 levels at /a/0 (byte N)", "the number 1e400 at /Gold (byte N) is too large to read".
    // A raw NUL byte is an error like any other ("not valid JSON at byte N: a NUL byte outside a
    // string, at /a"), never the end of the text.
    static bool Parse(std::string_view text, Json& out, std::string& error);

    // The file's JSON. Every message names the file: `cannot read "<path>": <reason>` (see
    // FileReader; a missing file included), or "<path>: <problem of Parse>".
    static bool ReadFile(const std::filesystem::path& file, size_t maxBytes, Json& out, std::string& error);

    // Whether `value` nests at most `maxDepth` deep, found without recursion. Values built in
    // code rather than read are checked with it before they are copied or compared.
    static bool WithinDepth(const Json& value, int maxDepth = read_limits::kMaxJsonDepth);

    // Parses `text` and reads it as a T (see FromJson): the problem names its place as a JSON
    // pointer, "/ListUnlockSong/3: expected true or false, got \"yes\"".
    template <JsonCodable T>
    static bool ParseAs(std::string_view text, T& out, std::string& error) {
        Json json;
        if (!Parse(text, json, error)) return false;
        return FromJson(json, out, error);
    }
};

}  // namespace lf
