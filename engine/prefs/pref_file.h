// The text of the preference file: one JSON object, keys sorted, one typed entry a line:
//   {
//     "GameData": {"string": "{\"Gold\":0}"},
//     "Runs": {"int": 3},
//     "Volume": {"float": 0.8}
//   }
// An entry is an object with exactly one member, named after the value's type. Floats that
// JSON cannot write as numbers are the strings "NaN", "Infinity" and "-Infinity".
#pragma once
#include <cstddef>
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

    // An entry that cannot be read: its key, its text as written (kept so that nothing is lost),
    // the line it is on and what is wrong with it.
    struct BadEntry {
        std::string key;
        std::string text;
        size_t line = 1;
        std::string problem;
    };

    // False when `text` is not a preference file at all (`error` says why: not JSON, not an
    // object, or an object whose entries cannot be told apart). Otherwise each entry is read on
    // its own: the good ones go to `values`, each bad one to `badEntries`, so that a value no
    // reader can take (a number too large, nesting too deep, a wrong type) costs its own key only.
    static bool Read(std::string_view text, PrefMap& values, std::vector<BadEntry>& badEntries, std::string& error);

    // The type names used in the file.
    static constexpr std::string_view kString = "string";
    static constexpr std::string_view kInt = "int";
    static constexpr std::string_view kFloat = "float";
};

}  // namespace lf
