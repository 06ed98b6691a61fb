// The text of the preference file: one JSON object, keys sorted, one typed entry a line:
//   {
//     "GameData": {"string": "{\"Gold\":0}"},
//     "Runs": {"int": 3},
//     "Volume": {"float": 0.8}
//   }
// An entry is an object with exactly one member, named after the value's type. Floats that
// JSON cannot write as numbers are the strings "NaN", "Infinity" and "-Infinity".
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lf {

using PrefValue = std::variant<std::string, int32_t, float>;
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

class PrefFile {
public:
    static std::string Write(const PrefMap& values);

    // False when `text` is not a preference file at all (`error` says why: not JSON, or not
    // an object). Otherwise the good entries go to `values`, and each bad one gives a line in
    // `badEntries` naming its key and what is wrong.
    static bool Read(std::string_view text, PrefMap& values, std::vector<std::string>& badEntries, std::string& error);

    // The type names used in the file.
    static constexpr std::string_view kString = "string";
    static constexpr std::string_view kInt = "int";
    static constexpr std::string_view kFloat = "float";
};

}  // namespace lf
