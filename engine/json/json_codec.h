// How one C++ type is written to and read from JSON. The built-in codecs cover bool, whole
// numbers, float and double, strings, vectors, enumerations and the math types; other code
// specialises JsonCodec for its own types, and records (types with a static Fields) get theirs
// from json_record.h.
#pragma once
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/enum_traits.h"
#include "engine/math/vec.h"

namespace lf {

// JSON values keep their keys in the order they were added (or read).
using Json = nlohmann::ordered_json;

// The codec of T. A specialisation provides
//   static void Write(const T& value, Json& out);
//   static bool Read(const Json& in, T& out, std::string& error);
// Read returns false with a message in `error` when `in` is not a T. The message is a short
// problem that starts with a word ("expected a string, got 3"); a codec that reads parts of
// its value through other codecs marks where the problem is with JsonErrorInField and
// JsonErrorAtIndex, and FromJson turns the result into a JSON pointer, "/Items/2/Name:
// expected ...". Reading JSON text is engine/io's (io/json_reader.h), which bounds how deep
// a value may nest.
template <class T>
struct JsonCodec;

template <class T>
concept JsonCodable = requires(const T& in, T& out, Json& json, const Json& constJson, std::string& error) {
    JsonCodec<T>::Write(in, json);
    { JsonCodec<T>::Read(constJson, out, error) } -> std::same_as<bool>;
};

// --- Helpers for codecs and their messages -----------------------------------------------

// A short text of a value for messages: strings quoted ("yes"), numbers and literals as
// written (1.5, null), long values cut with "...". Only the part shown is ever looked at.
std::string JsonGot(const Json& value);
// The first `limit` characters (or a few more) of the compact text of `value`, without
// recursion and without writing out the rest.
std::string JsonQuote(const Json& value, size_t limit);
// Sets `error` to "expected <what>, got <value>" and returns false.
bool JsonExpected(std::string& error, std::string_view what, const Json& got);
// Marks an error from inside the field `name` of an object, or the element `index` of an array.
void JsonErrorInField(std::string& error, std::string_view name);
void JsonErrorAtIndex(std::string& error, size_t index);
// The message as the caller shows it: "Gold: expected ...", "[3]: expected ...", "expected ...".
std::string JsonErrorText(std::string error);
// The same with the place as a JSON pointer: "/Gold: expected ...", "/3: expected ...".
std::string JsonErrorPointerText(std::string error);
// A key as one step of a JSON pointer ("a/b" is "a~1b").
std::string JsonPointerStep(std::string_view key);
// A message of FromJson (or a plain problem) placed under `pointer`, the place of the value
// it was about: "/songAudio/2" and "/cost: expected ..." give "/songAudio/2/cost: expected ...".
std::string JsonErrorUnder(std::string_view pointer, const std::string& error);

// Compact text without white space. Text that is not valid UTF-8 is written with U+FFFD in
// place of the bad bytes rather than failing.
std::string JsonDump(const Json& value);

// The double written for a float: the shortest decimal that reads back as the same float, so
// 0.8f is written 0.8 and not 0.800000011920929.
double FloatForJson(float value);

// Reads `count` numbers from an array of exactly that many, e.g. shape "[x, y]".
bool JsonReadFloats(const Json& in, float* out, size_t count, std::string_view shape, std::string& error);
void JsonWriteFloats(const float* values, size_t count, Json& out);

// --- Built-in codecs ----------------------------------------------------------------------

template <>
struct JsonCodec<bool> {
    static void Write(const bool& value, Json& out) { out = value; }
    static bool Read(const Json& in, bool& out, std::string& error) {
        if (!in.is_boolean()) return JsonExpected(error, "true or false", in);
        out = in.get<bool>();
        return true;
    }
};

// Whole numbers of any width (not bool, and not characters: those have no codec).
template <class T>
concept JsonWholeNumber = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                          !std::same_as<T, wchar_t> && !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
                          !std::same_as<T, char32_t>;

// A number with a fraction, or out of the type's range, is an error; a float with a whole
// value (3.0) is accepted.
template <JsonWholeNumber T>
struct JsonCodec<T> {
    static void Write(const T& value, Json& out) {
        if constexpr (std::is_signed_v<T>) {
            out = static_cast<int64_t>(value);
        } else {
            out = static_cast<uint64_t>(value);
        }
    }

    static bool Read(const Json& in, T& out, std::string& error) {
        if (in.is_number_unsigned()) {
            uint64_t v = in.get<uint64_t>();
            if (!std::in_range<T>(v)) return OutOfRange(in, error);
            out = static_cast<T>(v);
            return true;
        }
        if (in.is_number_integer()) {
            int64_t v = in.get<int64_t>();
            if (!std::in_range<T>(v)) return OutOfRange(in, error);
            out = static_cast<T>(v);
            return true;
        }
        if (in.is_number_float()) {
            double v = in.get<double>();
            if (!std::isfinite(v) || std::trunc(v) != v) return JsonExpected(error, "a whole number", in);
            // The upper bound is max + 1 (a power of two, exact in a double), excluded.
            constexpr double low = static_cast<double>(std::numeric_limits<T>::min());
            constexpr double high = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
            if (v < low || v >= high) return OutOfRange(in, error);
            out = static_cast<T>(v);
            return true;
        }
        return JsonExpected(error, "a whole number", in);
    }

private:
    static bool OutOfRange(const Json& in, std::string& error) {
        std::string what = "a whole number from " + std::to_string(+std::numeric_limits<T>::min()) + " to " +
                           std::to_string(+std::numeric_limits<T>::max());
        return JsonExpected(error, what, in);
    }
};

// float and double accept any JSON number, whole ones included.
template <std::floating_point T>
struct JsonCodec<T> {
    static void Write(const T& value, Json& out) {
        if constexpr (std::same_as<T, float>) {
            out = FloatForJson(value);
        } else {
            out = static_cast<double>(value);
        }
    }
    static bool Read(const Json& in, T& out, std::string& error) {
        if (!in.is_number()) return JsonExpected(error, "a number", in);
        double v = in.get<double>();
        if constexpr (std::same_as<T, float>) {
            constexpr double limit = std::numeric_limits<float>::max();
            if (v > limit || v < -limit) return JsonExpected(error, "a number within the range of a float", in);
        }
        out = static_cast<T>(v);
        return true;
    }
};

template <>
struct JsonCodec<std::string> {
    static void Write(const std::string& value, Json& out) { out = value; }
    static bool Read(const Json& in, std::string& out, std::string& error) {
        if (!in.is_string()) return JsonExpected(error, "a string", in);
        out = in.get_ref<const std::string&>();
        return true;
    }
};

// A vector is read whole: on error the vector in `out` is left as it was. Elements start
// from a value-initialised X, so records in a vector get their declared defaults.
template <class X>
struct JsonCodec<std::vector<X>> {
    static void Write(const std::vector<X>& value, Json& out) {
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        items.reserve(value.size());
        for (const X& item : value) {
            Json element;
            JsonCodec<X>::Write(item, element);
            items.push_back(std::move(element));
        }
    }
    static bool Read(const Json& in, std::vector<X>& out, std::string& error) {
        if (!in.is_array()) return JsonExpected(error, "an array", in);
        std::vector<X> items;
        items.reserve(in.size());
        for (size_t i = 0; i < in.size(); ++i) {
            X item{};
            if (!JsonCodec<X>::Read(in[i], item, error)) {
                JsonErrorAtIndex(error, i);
                return false;
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
};

template <>
struct JsonCodec<Vec2> {
    static void Write(const Vec2& v, Json& out) {
        const float values[] = {v.x, v.y};
        JsonWriteFloats(values, 2, out);
    }
    static bool Read(const Json& in, Vec2& out, std::string& error) {
        float values[2];
        if (!JsonReadFloats(in, values, 2, "[x, y]", error)) return false;
        out = {values[0], values[1]};
        return true;
    }
};

template <>
struct JsonCodec<Vec3> {
    static void Write(const Vec3& v, Json& out) {
        const float values[] = {v.x, v.y, v.z};
        JsonWriteFloats(values, 3, out);
    }
    static bool Read(const Json& in, Vec3& out, std::string& error) {
        float values[3];
        if (!JsonReadFloats(in, values, 3, "[x, y, z]", error)) return false;
        out = {values[0], values[1], values[2]};
        return true;
    }
};

template <>
struct JsonCodec<Color> {
    static void Write(const Color& c, Json& out) {
        const float values[] = {c.r, c.g, c.b, c.a};
        JsonWriteFloats(values, 4, out);
    }
    static bool Read(const Json& in, Color& out, std::string& error) {
        float values[4];
        if (!JsonReadFloats(in, values, 4, "[r, g, b, a]", error)) return false;
        out = {values[0], values[1], values[2], values[3]};
        return true;
    }
};

// An enumeration with names is written as its member's name and read from a name (exact
// case) or from a number that is a member's value. A value that names no member is written
// as its number.
template <NamedEnum E>
struct JsonCodec<E> {
    using Raw = std::underlying_type_t<E>;

    static void Write(const E& value, Json& out) {
        std::string_view name = EnumName(value);
        if (name.empty()) {
            JsonCodec<Raw>::Write(static_cast<Raw>(value), out);
        } else {
            out = std::string(name);
        }
    }
    static bool Read(const Json& in, E& out, std::string& error) {
        if (in.is_string()) {
            if (auto value = EnumFromName<E>(in.get_ref<const std::string&>())) {
                out = *value;
                return true;
            }
        } else if (in.is_number()) {
            Raw raw{};
            std::string ignored;
            if (JsonCodec<Raw>::Read(in, raw, ignored) && IsEnumValue<E>(raw)) {
                out = static_cast<E>(raw);
                return true;
            }
        }
        return JsonExpected(error, Members(), in);
    }

private:
    // "one of EASY (0), NORMAL (1), HARD (2)"
    static std::string Members() {
        std::string text = "one of ";
        bool first = true;
        for (const auto& entry : EnumTraits<E>::entries) {
            if (!first) text += ", ";
            first = false;
            text += entry.name;
            text += " (" + std::to_string(+static_cast<Raw>(entry.value)) + ")";
        }
        return text;
    }
};

// An enumeration without names is written and read as its number.
template <class E>
    requires(std::is_enum_v<E> && !NamedEnum<E>)
struct JsonCodec<E> {
    using Raw = std::underlying_type_t<E>;
    static void Write(const E& value, Json& out) { JsonCodec<Raw>::Write(static_cast<Raw>(value), out); }
    static bool Read(const Json& in, E& out, std::string& error) {
        Raw raw{};
        if (!JsonCodec<Raw>::Read(in, raw, error)) return false;
        out = static_cast<E>(raw);
        return true;
    }
};

}  // namespace lf
