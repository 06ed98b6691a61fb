// Tests of the text helpers: key splitting, number texts and enum parsing.
#include "game/util/string_extensions.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

enum class TestDiff { EASY, NORMAL, HARD };  // like Difficult: no NONE member
// NONE is neither the first member nor 0, so a fallback to T{} or to the first entry shows.
enum class TestItem { SONG = 3, SKIN = 7, NONE = 9 };

}  // namespace

template <>
struct lf::EnumTraits<TestDiff> {
    static constexpr EnumEntry<TestDiff> entries[] = {
        {"EASY", TestDiff::EASY}, {"NORMAL", TestDiff::NORMAL}, {"HARD", TestDiff::HARD}};
};
template <>
struct lf::EnumTraits<TestItem> {
    static constexpr EnumEntry<TestItem> entries[] = {
        {"SONG", TestItem::SONG}, {"SKIN", TestItem::SKIN}, {"NONE", TestItem::NONE}};
};

namespace {

TEST(StringExtensionsTest, SplitsAtTheFirstUnderscore) {
    struct Case {
        const char* value;
        const char* prefix;
        const char* content;
    } cases[] = {
        {"song_01", "song", "01"}, {"a_b_c", "a", "b_c"}, {"abc_", "abc", ""}, {"abc", "", ""},
        {"", "", ""},              {"_x", "", "x"},       {"_", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringExtensions::GetPrefix(c.value), c.prefix) << "GetPrefix(\"" << c.value << "\")";
        EXPECT_EQ(StringExtensions::GetContent(c.value), c.content) << "GetContent(\"" << c.value << "\")";
    }
}

TEST(StringExtensionsTest, NumberTextsAreTheCallersToKeepAndChange) {
    struct Case {
        int value;
        const char* text;
    } cases[] = {
        {0, "0"}, {7, "7"}, {199, "199"}, {200, "200"}, {-1, "-1"}, {-199, "-199"},
        {1000000, "1000000"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"},
    };
    for (const Case& c : cases) {
        // Kept by reference past the statement that made it, with other calls in between:
        // a text made for that one call would be gone by now (the sanitizer reports the read).
        const std::string& kept = StringExtensions::ToStringLookup(c.value);
        auto&& changed = StringExtensions::ToStringLookup(c.value);
        const std::string other = StringExtensions::ToStringLookup(c.value == 200 ? 5 : 200);
        EXPECT_EQ(kept, c.text) << "ToStringLookup(" << c.value << "): expected " << c.text << ", got " << kept;

        // A caller may change its text; the next caller still gets the number's own.
        changed += "x";
        const std::string again = StringExtensions::ToStringLookup(c.value);
        EXPECT_EQ(again, c.text) << "ToStringLookup(" << c.value << ") after a caller changed its text: expected "
                                 << c.text << ", got " << again;
        EXPECT_EQ(kept, c.text) << "ToStringLookup(" << c.value << ") kept while another result changed";
    }
    // Two results in one expression are two texts.
    EXPECT_EQ(StringExtensions::ToStringLookup(-5) + "/" + StringExtensions::ToStringLookup(250), "-5/250");
}

TEST(StringExtensionsTest, ToEnumIgnoresCaseTakesNumbersAndFallsBackToNone) {
    struct Case {
        const char* text;
        TestItem item;
        bool isEnum;
    } cases[] = {
        {"SONG", TestItem::SONG, true},  {"song", TestItem::SONG, true},   {"SkIn", TestItem::SKIN, true},
        {" skin ", TestItem::SKIN, true}, {"3", TestItem::SONG, true},     {"+7", TestItem::SKIN, true},
        {"NONE", TestItem::NONE, false}, {"none", TestItem::NONE, false},  {"9", TestItem::NONE, false},
        {"", TestItem::NONE, false},     {"songs", TestItem::NONE, false}, {"4", TestItem::NONE, false},
        {"0", TestItem::NONE, false},    {"-3", TestItem::NONE, false},    {"+-3", TestItem::NONE, false},
        {"3x", TestItem::NONE, false},   {"s ong", TestItem::NONE, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringExtensions::ToEnum<TestItem>(c.text), c.item) << "ToEnum(\"" << c.text << "\")";
        EXPECT_EQ(StringExtensions::IsEnum<TestItem>(c.text), c.isEnum) << "IsEnum(\"" << c.text << "\")";
    }
}

TEST(StringExtensionsTest, EnumWithoutNoneParsesAndRejectsUnknownText) {
    EXPECT_EQ(StringExtensions::ToEnum<TestDiff>("hard"), TestDiff::HARD);
    EXPECT_EQ(StringExtensions::ToEnum<TestDiff>("1"), TestDiff::NORMAL);
    EXPECT_EQ(StringExtensions::ToEnum<TestDiff>("expert"), TestDiff{});
    EXPECT_TRUE(StringExtensions::IsEnum<TestDiff>("easy")) << "expected EASY (value 0) to count as a member";
    EXPECT_FALSE(StringExtensions::IsEnum<TestDiff>("expert"));
}

}  // namespace
