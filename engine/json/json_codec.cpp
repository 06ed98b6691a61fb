#include "engine/json/json_codec.h"

#include <charconv>
#include <vector>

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
    std::string text = JsonQuote(value, kMaxGotLength + 1);
    if (text.size() <= kMaxGotLength) return text;
    size_t cut = kMaxGotLength - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters only
    text.resize(cut);
    return text + "...";
}

std::string JsonQuote(const Json& value, size_t limit) {
    // The compact text of JsonDump, written piece by piece with a list of the open arrays and
    // objects instead of recursion, and stopped once `limit` characters are out: the work is
    // bounded by the limit, however large or deep the value.
    std::string text;
    struct Open {
        const Json* container;
        Json::const_iterator next;
    };
    std::vector<Open> open;
    auto appendString = [&](const std::string& s) {
        // Only as much of a long string as can be shown; a character cut in two becomes U+FFFD.
        size_t room = limit > text.size() ? limit - text.size() : 0;
        text += JsonDump(Json(s.size() > room ? s.substr(0, room) : s));
    };
    auto append = [&](const Json& v) {
        if (v.is_object() || v.is_array()) {
            text += v.is_object() ? '{' : '[';
            open.push_back({&v, v.cbegin()});
        } else if (v.is_string()) {
            appendString(v.get_ref<const std::string&>());
        } else {
            text += JsonDump(v);
        }
    };
    append(value);
    while (!open.empty() && text.size() < limit) {
        Open& top = open.back();
        if (top.next == top.container->cend()) {
            text += top.container->is_object() ? '}' : ']';
            open.pop_back();
            continue;
        }
        if (top.next != top.container->cbegin()) text += ',';
        Json::const_iterator item = top.next++;
        if (top.container->is_object()) {
            appendString(item.key());
            text += ':';
        }
        append(*item);  // may add to `open`: `top` is not used after this
    }
    return text;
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

std::string JsonPointerStep(std::string_view key) {
    std::string step;
    step.reserve(key.size());
    for (char c : key) {
        if (c == '~') step += "~0";
        else if (c == '/') step += "~1";
        else step += c;
    }
    return step;
}

std::string JsonErrorUnder(std::string_view pointer, const std::string& error) {
    if (!error.empty() && error[0] == '/') return std::string(pointer) + error;
    return std::string(pointer) + ": " + error;
}

std::string JsonErrorPointerText(std::string error) {
    // The path is a run of ".name" and "[index]" up to ": " (names are the fields' own names).
    std::string pointer;
    size_t i = 0;
    while (i < error.size() && (error[i] == '.' || error[i] == '[')) {
        pointer += '/';
        if (error[i] == '[') {
            size_t close = error.find(']', i);
            if (close == std::string::npos) return error;
            pointer.append(error, i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        size_t end = error.find_first_of(".[:", i + 1);
        if (end == std::string::npos) end = error.size();
        pointer += JsonPointerStep(std::string_view(error).substr(i + 1, end - i - 1));
        i = end;
    }
    return pointer + error.substr(i);
}

std::string JsonDump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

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
