// The JSON read builds the same value as the library's own parse, in the time the text's length
// takes: keys in the order first met, a key met again taking the later value in the first one's
// place, in small objects and in large ones (which keep an index of their keys); its errors are
// the library's.
#include "engine/io/json_builder.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/json_reader.h"

namespace {

using lf::Json;

// An object of `keys` keys k0, k1, ..., then k0 and the middle key again with other values.
std::string ManyKeys(int keys) {
    std::string text = "{";
    for (int i = 0; i < keys; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    return text + "\"k0\": \"again\", \"k" + std::to_string(keys / 2) + "\": [1, {\"k0\": 2, \"k0\": 3}]}";
}

TEST(JsonBuilderTest, BuildsWhatTheLibraryBuilds) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"scalars", R"([null, true, false, -3, 18446744073709551615, 2.5, "a\u00e9\n", []])"},
        {"a lone value", R"("text")"},
        {"empty object and list", R"({"a": {}, "b": [], "c": [{}, []]})"},
        {"keys in the order written, not sorted", R"({"z": 1, "a": 2, "m": {"y": 1, "b": 2}})"},
        {"a key again in a small object", R"({"a": 1, "b": 2, "a": 3})"},
        {"a key again nested in a list", R"([{"a": 1, "a": {"x": 1, "x": 2}}, {"a": 2}])"},
        {"a large object, keys again", ManyKeys(40)},
        {"an object just past the index's start", ManyKeys(16)},
        {"a very large object", ManyKeys(5000)},
    };
    for (const Case& c : cases) {
        Json ours;
        std::string error;
        ASSERT_TRUE(lf::JsonReader::Parse(c.text, ours, error)) << c.name << ": " << error;
        const Json theirs = Json::parse(c.text);
        EXPECT_EQ(ours.dump(), theirs.dump()) << c.name << ": expected " << theirs.dump().substr(0, 200) << ", got "
                                               << ours.dump().substr(0, 200);
    }
}

TEST(JsonBuilderTest, ErrorsAreTheLibrarys) {
    for (const char* text : {R"({"a": })", R"([1, 2)", R"({"a" 1})", "", R"("\ud800")", R"({"a": 1}x)"}) {
        Json out = "untouched";
        std::string error;
        EXPECT_FALSE(lf::JsonReader::Parse(text, out, error)) << text;
        std::string expected;
        try {
            const Json parsed = Json::parse(text);
            (void)parsed;
        } catch (const Json::parse_error& e) {
            expected = "not valid JSON at byte " + std::to_string(e.byte) + ": ";
        }
        EXPECT_FALSE(expected.empty()) << text << ": expected the library to refuse it too";
        EXPECT_EQ(error.rfind(expected, 0), 0u) << text << ": expected " << expected << "..., got " << error;
        EXPECT_EQ(out, "untouched") << text << ": expected the value left as it was";
    }
}

}  // namespace
