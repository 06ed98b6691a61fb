// Tests of the guarded JSON read: text a value must not be parsed from (numbers a double
// cannot hold, nesting past the limit) is refused with its place as a JSON pointer before the
// parser runs, the limit itself is accepted, and values built in code are measured and quoted
// without recursion.
#include "engine/io/json_reader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/headless_game.h"
#include "tests/support/unreadable_inputs.h"

namespace {

using lf::Json;
using lf::JsonReader;

class JsonReaderRefuses : public ::testing::TestWithParam<lf::test::UnparsableText> {};

TEST_P(JsonReaderRefuses, NamingThePlace) {
    const auto& c = GetParam();
    Json out = "untouched";
    std::string error;
    EXPECT_FALSE(JsonReader::Parse(c.text, out, error));
    EXPECT_EQ(error.rfind(c.problem, 0), 0u) << "expected \"" << c.problem << "...\", got " << error.substr(0, 300);
    EXPECT_EQ(out, "untouched");
}

INSTANTIATE_TEST_SUITE_P(Unparsable, JsonReaderRefuses, ::testing::ValuesIn(lf::test::UnparsableTexts()),
                         [](const auto& info) { return info.param.name; });

TEST(JsonReaderTest, AcceptsWhatADoubleHoldsAndTheDepthLimitItself) {
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"tiny numbers read as 0", "[1e-400, -1e-400, 0.0e999999]"},
        {"the largest double", "[1.7976931348623157e308]"},
        {"an integer too long for 64 bits", "[" + std::string(300, '9') + "]"},
        {"64 levels", lf::test::NestedArrays(64)},
        {"brackets and digits inside strings", R"({"[[[[": "1e400 ]]]] {{{{", "k\"[": "\\"})"},
    };
    for (const Case& c : cases) {
        Json out;
        std::string error;
        EXPECT_TRUE(JsonReader::Parse(c.text, out, error)) << c.name << ": expected it read, got " << error;
    }
    std::string pointer;
    for (int i = 0; i < 64; ++i) pointer += "/0";
    Json out;
    std::string error;
    EXPECT_FALSE(JsonReader::Parse(lf::test::NestedArrays(65), out, error));
    EXPECT_EQ(error, "nested deeper than 64 levels at " + pointer + " (byte 65)");
}

TEST(JsonReaderTest, ThePointerEscapesKeysAndNotValidJsonKeepsTheParserPosition) {
    Json out;
    std::string error;
    EXPECT_FALSE(JsonReader::Parse(R"({"a/b": {"c~d": [0, 1, 1e999]}})", out, error));
    EXPECT_EQ(error, "the number 1e999 at /a~1b/c~0d/2 (byte 24) is too large to read");
    EXPECT_FALSE(JsonReader::Parse(R"({"Gold":1,)", out, error));
    EXPECT_EQ(error.rfind("not valid JSON at byte 11: parse error at line 1, column 11", 0), 0u) << error;
}

TEST(JsonReaderTest, ReadFileNamesTheFile) {
    lf::test::TempDir dir;
    const auto path = dir.Path() / "deep.json";
    std::ofstream(path) << lf::test::NestedArrays(100);
    Json out;
    std::string error;
    EXPECT_FALSE(JsonReader::ReadFile(path, lf::read_limits::kAssetBytes, out, error));
    EXPECT_EQ(error.rfind(path.string() + ": nested deeper than 64 levels", 0), 0u) << error;
    EXPECT_FALSE(JsonReader::ReadFile(dir.Path() / "none.json", lf::read_limits::kAssetBytes, out, error));
    EXPECT_NE(error.find("none.json\": No such file"), std::string::npos) << error;
}

TEST(JsonReaderTest, ValuesBuiltInCodeAreMeasuredAndQuotedWithoutRecursion) {
    // 65,000 levels built by hand: a recursive walk of this would overflow the stack.
    Json deep = Json::array();
    Json* at = &deep;
    for (int i = 0; i < 65000; ++i) at = &at->emplace_back(Json::array());
    EXPECT_FALSE(JsonReader::WithinDepth(deep));
    EXPECT_EQ(lf::JsonGot(deep), std::string(57, '[') + "...");

    EXPECT_TRUE(JsonReader::WithinDepth(Json::parse(lf::test::NestedArrays(64))));
    EXPECT_FALSE(JsonReader::WithinDepth(Json::parse(lf::test::NestedArrays(65))));
    EXPECT_TRUE(JsonReader::WithinDepth(Json(3)));

    // A long string is quoted from its first bytes only, the same as a short one is written.
    const Json big = Json{{"k", std::string(50'000'000, 'z')}, {"n", 1}};
    EXPECT_EQ(lf::JsonGot(big), "{\"k\":\"" + std::string(51, 'z') + "...");
    EXPECT_EQ(lf::JsonGot(Json{{"a", {1, 2.5, nullptr, true}}, {"b", "x"}}), R"({"a":[1,2.5,null,true],"b":"x"})");
}

}  // namespace
