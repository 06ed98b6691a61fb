// Splitting an object's text into its members, each value as written: where each value ends
// (strings with braces and escaped quotes, nested brackets, white space), the lines of the keys,
// and the structures that cannot be split, each named with its byte.
#include "engine/io/json_members.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A member's line is that of its key, counted from 1, and the byte order mark and space before the
// object are skipped. Split finds where a value ends without judging it, so 1e400 and tru come
// back as written, and e, whose comma comes on the next line, gives an empty text. In f the brace
// takes back the one level the square bracket opened, so the value ends there and the last brace
// closes the object.
TEST(JsonMembers, EachValueIsTheTextItWasWrittenWith) {
    const std::string text = "\xEF\xBB\xBF {\n"
                             "  \"a\": {\"string\": \"a } , ] \\\" {\"},\n"
                             "  \"b/\\u00e9\" :\t[1, [2, {\"x\": 3}]] ,\n"
                             "  \"c\": 1e400,\"d\":tru , \"e\": \n"
                             "  ,\"f\": [1, }\n"
                             "}\n";
    std::vector<lf::JsonMembers::Member> members;
    std::string error;
    ASSERT_TRUE(lf::JsonMembers::Split(text, members, error)) << error;
    struct Expected {
        std::string key, text;
        size_t line;
    } expected[] = {
        {"a", R"({"string": "a } , ] \" {"})", 2},
        {"b/\xC3\xA9", R"([1, [2, {"x": 3}]])", 3},
        {"c", "1e400", 4},
        {"d", "tru", 4},
        {"e", "", 4},
        {"f", "[1, }", 5},  // brackets only count: its reader refuses it
    };
    ASSERT_EQ(members.size(), std::size(expected));
    for (size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(members[i].key, expected[i].key) << "member " << i;
        EXPECT_EQ(members[i].text, expected[i].text) << "member " << i;
        EXPECT_EQ(members[i].line, expected[i].line) << "member " << i;
    }
    // The vector still holds the six members from above, so this also checks that a split replaces
    // what it is given.
    ASSERT_TRUE(lf::JsonMembers::Split(" {\n} ", members, error)) << error;
    EXPECT_TRUE(members.empty());
}

// Bytes count from 1, and an unclosed part is reported one past the end of the text: "{" alone
// gives byte 2. In the text with "[[1, }" the brace closes only the inner bracket, so "b" is taken
// into the value of a, the last brace closes the outer bracket, and the object is left open at
// byte 22. The texts with a NUL byte pass their length, as a plain literal would end at the NUL.
TEST(JsonMembers, AnObjectWhoseMembersCannotBeToldApartIsNamedWithItsByte) {
    struct Case {
        std::string text, error;
    } cases[] = {
        {"", "not an object"},
        {"  [1]", "not an object"},
        {"\"{\"", "not an object"},
        {"{", "not valid JSON at byte 2: the object is not closed"},
        {R"({"a": {"int": 3})", "not valid JSON at byte 17: the object is not closed"},
        {R"({"a": [[1, }, "b": 2})", "not valid JSON at byte 22: the object is not closed"},
        {R"({"a": 1]})", "not valid JSON at byte 8: a bracket closed that was never opened"},
        {R"({"a": "x})", "not valid JSON at byte 10: a string is not closed"},
        {R"({"a)", "not valid JSON at byte 4: a key is not closed"},
        {R"({a: 1})", "not valid JSON at byte 2: expected a key in quotes"},
        {R"({"a": 1,})", "not valid JSON at byte 9: expected a key in quotes"},
        {R"({"a" 1})", "not valid JSON at byte 6: expected a colon after the key"},
        {R"({"a": 1} x)", "not valid JSON at byte 10: text after the end of the object"},
        {R"({"a": 1}{})", "not valid JSON at byte 9: text after the end of the object"},
        {"{\"\\x\": 1}", "not valid JSON at byte 4: the key is not a valid string"},
        {"{\"\xFF\": 1}", "not valid JSON at byte 3: the key is not a valid string"},
        {std::string("{\"a\0b\": 1}", 10), "not valid JSON at byte 4: the key is not a valid string"},
        {std::string("{\"a\": 1,\0 \"b\": 2}", 17), "not valid JSON at byte 9: a NUL byte outside a string, at the top"},
        {std::string("{\"a\"\0: 1}", 9), "not valid JSON at byte 5: a NUL byte outside a string, at the top"},
    };
    for (const Case& c : cases) {
        std::vector<lf::JsonMembers::Member> members;
        std::string error;
        EXPECT_FALSE(lf::JsonMembers::Split(c.text, members, error)) << c.text;
        EXPECT_EQ(error, c.error) << "for " << c.text;
    }
}

}  // namespace
