#include "engine/io/json_prescan.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <vector>

namespace lf {
namespace {

constexpr size_t kMaxKeyShown = 40;
constexpr size_t kMaxNumberShown = 40;

// One open array or object: where the walk is inside it.
struct Level {
    bool array = false;
    size_t index = 0;        // array: the element being read
    std::string key;         // object: the member being read (its first bytes, as written)
    bool expectKey = false;  // object: the next string is a key
};

std::string Pointer(const std::vector<Level>& levels) {
    std::string pointer;
    for (const Level& level : levels) {
        pointer += '/';
        if (level.array) {
            pointer += std::to_string(level.index);
            continue;
        }
        for (char c : level.key) {
            if (c == '~') pointer += "~0";
            else if (c == '/') pointer += "~1";
            else pointer += c;
        }
    }
    return pointer.empty() ? "the top" : pointer;
}

std::string Shown(std::string_view token) {
    if (token.size() <= kMaxNumberShown) return std::string(token);
    return std::string(token.substr(0, kMaxNumberShown - 3)) + "...";
}

// The power of ten of a number token whose value a double cannot hold: positive when it is too
// large, negative when it is too small (which reads as 0 and is fine). Only the sign matters.
int64_t Magnitude(std::string_view token) {
    size_t i = 0;
    if (i < token.size() && token[i] == '-') ++i;
    int64_t wholeDigits = 0;
    bool leading = true;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
        if (leading && token[i] == '0') continue;
        leading = false;
        ++wholeDigits;
    }
    int64_t magnitude = wholeDigits;
    if (i < token.size() && token[i] == '.') {
        ++i;
        for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
            if (wholeDigits == 0 && leading && token[i] == '0') --magnitude;
            else leading = false;
        }
    }
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        bool negative = i < token.size() && token[i] == '-';
        if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
        int64_t exponent = 0;
        for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (token[i] - '0');
        }
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}

bool TooLargeForADouble(std::string_view token) {
    double value = 0;
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range) return Magnitude(token) > 0;
    return ec == std::errc() && !std::isfinite(value);
}

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

}  // namespace

std::string JsonPrescan::Check(std::string_view text, int maxDepth) {
    std::vector<Level> levels;
    levels.reserve(static_cast<size_t>(maxDepth > 0 ? maxDepth : 0));
    const size_t size = text.size();
    for (size_t i = 0; i < size; ++i) {
        const char c = text[i];
        switch (c) {
            case '"': {
                const size_t start = i + 1;
                ++i;
                while (i < size && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
                if (i >= size) return "";  // not closed: the parser says so
                if (!levels.empty() && !levels.back().array && levels.back().expectKey) {
                    std::string_view key = text.substr(start, i - start);
                    levels.back().key.assign(key.substr(0, kMaxKeyShown));
                    if (key.size() > kMaxKeyShown) levels.back().key += "...";
                    levels.back().expectKey = false;
                }
                break;
            }
            case '[':
            case '{':
                if (static_cast<int>(levels.size()) >= maxDepth) {
                    return "nested deeper than " + std::to_string(maxDepth) + " levels at " + Pointer(levels) +
                           " (byte " + std::to_string(i + 1) + ")";
                }
                levels.push_back(Level{c == '[', 0, "", c == '{'});
                break;
            case ']':
            case '}':
                if (!levels.empty()) levels.pop_back();
                break;
            case '\0':
                // The JSON library takes a raw NUL for the end of the text and would read what
                // comes before it as the whole file, silently dropping the rest.
                // Between an object's members its last key is no longer the place: the object is.
                if (!levels.empty() && !levels.back().array && levels.back().expectKey) levels.pop_back();
                return "not valid JSON at byte " + std::to_string(i + 1) + ": a NUL byte outside a string, at " +
                       Pointer(levels);
            case ',':
                if (!levels.empty()) {
                    if (levels.back().array) ++levels.back().index;
                    else levels.back().expectKey = true;
                }
                break;
            default:
                if (c == '-' || (c >= '0' && c <= '9')) {
                    const size_t start = i;
                    while (i + 1 < size && IsNumberChar(text[i + 1])) ++i;
                    std::string_view token = text.substr(start, i + 1 - start);
                    if (TooLargeForADouble(token)) {
                        return "the number " + Shown(token) + " at " + Pointer(levels) + " (byte " +
                               std::to_string(start + 1) + ") is too large to read";
                    }
                }
                break;
        }
    }
    return "";
}

}  // namespace lf
