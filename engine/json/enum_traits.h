// Names of enumeration members, for data files, the driver and text-to-enum parsing.
// Each enumeration that is read or written by name specialises EnumTraits:
//   template <> struct lf::EnumTraits<Difficult> {
//       static constexpr EnumEntry<Difficult> entries[] = {{"EASY", Difficult::EASY}, ...};
//   };
#pragma once
#include <cctype>
#include <optional>
#include <string_view>
#include <type_traits>

namespace lf {

template <class E>
struct EnumEntry {
    std::string_view name;
    E value;
};

template <class E>
struct EnumTraits;  // no primary definition: an enumeration without names has no traits

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumTraits<E>::entries; };

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The member called `name` (exact, or ignoring letter case), if any.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name, bool ignoreCase = false) {
    for (const auto& e : EnumTraits<E>::entries) {
        if (ignoreCase ? EqualsIgnoreCase(e.name, name) : e.name == name) return e.value;
    }
    return std::nullopt;
}

// The member's name; "" for a value that names no member.
template <NamedEnum E>
std::string_view EnumName(E value) {
    for (const auto& e : EnumTraits<E>::entries) {
        if (e.value == value) return e.name;
    }
    return {};
}

template <NamedEnum E>
bool IsEnumValue(std::underlying_type_t<E> raw) {
    for (const auto& e : EnumTraits<E>::entries) {
        if (static_cast<std::underlying_type_t<E>>(e.value) == raw) return true;
    }
    return false;
}

}  // namespace lf
