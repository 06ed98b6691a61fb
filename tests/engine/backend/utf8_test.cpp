// Reading code points out of UTF-8: well-formed characters of every length, and each byte that
// starts no well-formed character read as one U+FFFD, with reading going on after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/utf8.h"

namespace {

// The loop has no step of its own: Next moves i past what it read, so it has to advance by at
// least one byte even on bad input, or the loop would not end.
std::vector<char32_t> Read(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) out.push_back(lf::utf8::Next(text, i));
    return out;
}

// Code points are shown in decimal, so U+FFFD appears as 65533.
std::string Show(const std::vector<char32_t>& cps) {
    std::string s;
    for (char32_t c : cps) s += (s.empty() ? "" : " ") + std::to_string(static_cast<uint32_t>(c));
    return "[" + s + "]";
}

TEST(Utf8, ReadsCharactersAndReplacesEachBadByte) {
    constexpr char32_t R = lf::utf8::kReplacement;
    struct Case {
        const char* name;
        std::string text;
        std::vector<char32_t> expected;
    };
    // Some literals are split, as in "\x80" "b", because a hex escape takes in each hex digit that
    // follows and would swallow the b. The bytes F4 90 80 80 would decode to 0x110000, one past
    // the limit, and give four replacements, one for each byte.
    const Case cases[] = {
        {"ascii", "Ab 1", {'A', 'b', ' ', '1'}},
        {"two bytes", "\xC3\xA9", {0xE9}},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}},
        {"four bytes", "\xF0\x9F\x8E\xB5", {0x1F3B5}},
        {"a stray continuation", "a\x80" "b", {'a', R, 'b'}},
        {"cut off by the end", "a\xE2\x82", {'a', R, R}},
        {"cut off by another character", "\xE2\x82" "b", {R, R, 'b'}},
        {"overlong", "\xC0\xAF", {R, R}},
        {"a surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"a byte no character starts with", "\xFF" "a", {R, 'a'}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.text), c.expected) << c.name << ": expected " << Show(c.expected) << ", got " << Show(Read(c.text));
    }
}

}  // namespace
