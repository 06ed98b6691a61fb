// Small text helpers shared by every subsystem: splitting "prefix_content" keys, the decimal
// text of counters (small ones from texts built once), and tolerant enum parsing.
#pragma once
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "engine/json/enum_traits.h"

class StringExtensions {
public:
    // The largest value served from the cache of number texts.
    static constexpr int _top = 199;

    // The text before the first '_'; "" when value is empty or has no '_'.
    static std::string GetPrefix(std::string_view value);
    // The text after the first '_' (later '_' stay in it; may be empty); "" when value is
    // empty or has no '_'.
    static std::string GetContent(std::string_view value);

    // The decimal text of value ('-' for negatives, no grouping, independent of locale).
    // 0.._top are copied from texts built once, any other value is formatted; either way the
    // caller gets a string of its own (short enough that copying allocates nothing), safe to
    // keep or change.
    static std::string ToStringLookup(int value);

    // The member of T named by value, ignoring letter case and surrounding spaces; a decimal
    // number is taken as the member with that value. Anything else (empty, unknown names,
    // numbers that name no member) gives T's member NONE. For an enumeration without a NONE
    // member the fallback is T{}.
    template <lf::NamedEnum T>
    static T ToEnum(std::string_view value) {
        if (std::optional<T> parsed = Parse<T>(value)) return *parsed;
        if (std::optional<T> none = Parse<T>("NONE")) return *none;
        return T{};
    }

    // Whether value names a member of T other than NONE (so "NONE" itself gives false).
    template <lf::NamedEnum T>
    static bool IsEnum(std::string_view value) {
        std::optional<T> parsed = Parse<T>(value);
        if (!parsed) return false;
        std::optional<T> none = Parse<T>("NONE");
        return !none || *parsed != *none;
    }

private:
    static std::string_view Trim(std::string_view value);

    template <lf::NamedEnum T>
    static std::optional<T> Parse(std::string_view value) {
        value = Trim(value);
        if (value.empty()) return std::nullopt;
        if (std::optional<T> named = lf::EnumFromName<T>(value, true)) return named;
        using Raw = std::underlying_type_t<T>;
        if (value.front() == '+') {  // from_chars takes '-' but not '+'
            value.remove_prefix(1);
            if (value.empty() || value.front() == '-') return std::nullopt;
        }
        Raw raw{};
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), raw);
        if (ec != std::errc{} || end != value.data() + value.size() || !lf::IsEnumValue<T>(raw))
            return std::nullopt;
        return static_cast<T>(raw);
    }
};
