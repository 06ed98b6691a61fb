/*
 * Splits keys at their first underscore, trims text for the enum parsing in the header, and turns
 * whole numbers into text. Numbers from 0 to _top are copied out of a table that the first such
 * call fills; others are formatted in a stack buffer.
 */
#include "game/util/string_extensions.h"

#include <array>

namespace {

// "0" .. "199", built on first use (thread-safe static initialisation).
const std::array<std::string, StringExtensions::_top + 1>& Cache() {
    static const std::array<std::string, StringExtensions::_top + 1> cache = [] {
        std::array<std::string, StringExtensions::_top + 1> texts;
        for (int i = 0; i <= StringExtensions::_top; ++i) texts[static_cast<size_t>(i)] = std::to_string(i);
        return texts;
    }();
    return cache;
}

}  // namespace

std::string StringExtensions::GetPrefix(std::string_view value) {
    size_t underscore = value.find('_');
    if (underscore == std::string_view::npos) return {};
    return std::string(value.substr(0, underscore));
}

std::string StringExtensions::GetContent(std::string_view value) {
    size_t underscore = value.find('_');
    if (underscore == std::string_view::npos) return {};
    // "a_b_c" gives "b_c"; for "a_" the start equals the size, which substr allows, and the result
    // is empty.
    return std::string(value.substr(underscore + 1));
}

std::string StringExtensions::ToStringLookup(int value) {
    // One unsigned comparison covers both ends: negatives wrap to huge values.
    if (static_cast<unsigned>(value) <= static_cast<unsigned>(_top)) return Cache()[static_cast<size_t>(value)];
    // The longest 32-bit value, -2147483648, takes 11 characters, so it fits.
    char buffer[16];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc{} ? end : buffer);
}

std::string_view StringExtensions::Trim(std::string_view value) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!value.empty() && isSpace(value.front())) value.remove_prefix(1);
    while (!value.empty() && isSpace(value.back())) value.remove_suffix(1);
    // The result still points into the caller's text and must not outlive it.
    return value;
}
