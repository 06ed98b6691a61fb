// Tests of reading a song description: every field as written, and a bad field named with the
// file and the field, leaving what was read before untouched.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/case_names.h"
#include "tests/support/headless_game.h"
#include "tools/song_gen/compose/composer.h"

namespace {

// Every field is present, with the key as a note name and both flags true, so a field that was
// skipped would show against its default. The seed is 2^64 - 1, the largest unsigned 64-bit value,
// which would not survive a trip through a double or a signed integer. With() cuts this text at
// commas and braces, so no value here may hold one.
const std::string kGood =
    R"({"id": "low_tide", "name": "Low Tide", "bpm": 93.5, "key": "Bb", "minor": true, "length": 75,
        "style": "lofi", "seed": 18446744073709551615, "tutorial": true})";

// The file name is fixed, so a second call in the same folder replaces the first text. The unnamed
// stream is destroyed at the end of its statement, which flushes and closes the file before the
// path is handed to the reader.
std::filesystem::path Write(const std::filesystem::path& dir, const std::string& text) {
    const auto file = dir / "song.json";
    std::ofstream(file) << text;
    return file;
}

TEST(SongDescriptionTest, ReadsEveryField) {
    lf::test::TempDir dir;
    songgen::SongDescription d;
    std::string error;
    ASSERT_TRUE(songgen::ReadDescription(Write(dir.Path(), kGood), d, error)) << error;
    EXPECT_EQ(d.id, "low_tide");
    EXPECT_EQ(d.name, "Low Tide");
    EXPECT_EQ(d.bpm, 93.5);
    EXPECT_EQ(d.key, 10) << "expected Bb as pitch class 10, got " << d.key;
    EXPECT_TRUE(d.minor);
    EXPECT_EQ(d.lengthSeconds, 75);
    EXPECT_EQ(d.style, "lofi");
    EXPECT_EQ(d.seed, 18446744073709551615ull);
    EXPECT_TRUE(d.tutorial);

    // A key as a pitch class; the mode and the tutorial flag may be left out.
    ASSERT_TRUE(songgen::ReadDescription(
        Write(dir.Path(), R"({"id": "a", "name": "A", "bpm": 120, "key": 7, "length": 60, "style": "pop", "seed": 0})"), d,
        error))
        << error;
    EXPECT_EQ(d.key, 7);
    // d still holds true for both flags from the first read, so false here shows that a field left
    // out is reset to its default and not carried over.
    EXPECT_FALSE(d.minor);
    EXPECT_FALSE(d.tutorial);
}

struct BadCase : lf::test::NamedCase {
    // The whole content of the file, which need not be valid JSON.
    std::string text;
    std::string message;  // what the error says after the file's name
};

class BadDescriptionTest : public ::testing::TestWithParam<BadCase> {};

// Replaces `"field": value` of the good description with `replacement` ("" drops it).
std::string With(const std::string& field, const std::string& replacement) {
    // The value is taken to end at the first comma or brace after the field's colon. With("bpm",
    // "\"bpm\": 400") turns "bpm": 93.5 into "bpm": 400 and keeps the comma behind it. The
    // replacement is pasted in as it stands, so it must repeat the field's name and may bring a
    // second field along, as the "tempo" case does.
    std::string text = kGood;
    const size_t at = text.find("\"" + field + "\"");
    size_t end = text.find_first_of(",}", text.find(':', at));
    // A dropped field takes its following comma with it, or two commas would meet. The last field
    // has none to take and would leave the one before it, so only earlier fields can be dropped.
    if (replacement.empty() && text[end] == ',') ++end;
    return text.substr(0, at) + replacement + text.substr(end);
}

TEST_P(BadDescriptionTest, IsRefusedNamingTheFileAndTheField) {
    lf::test::TempDir dir;
    const auto file = Write(dir.Path(), GetParam().text);
    songgen::SongDescription d;
    // A marker that none of the texts contains, so a description partly filled in before the error
    // would show.
    d.name = "untouched";
    std::string error;
    EXPECT_FALSE(songgen::ReadDescription(file, d, error));
    // rfind with position 0 can match only at the very start, so this asks whether the message
    // begins with the path.
    EXPECT_EQ(error.rfind(file.string(), 0), 0u) << "expected the message to start with the file, got " << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos)
        << "expected \"" << GetParam().message << "\", got " << error;
    EXPECT_EQ(d.name, "untouched") << "expected the description left as it was";
}

// The inner braces fill the NamedCase base, then come the text and the message. Numbers lie
// outside the range their message gives, such as 5 for a length from 20 to 600, and key 12 is one
// past B at 11.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadDescriptionTest,
    ::testing::Values(BadCase{{"not JSON"}, "{\"id\": ", "not valid JSON"},
                      BadCase{{"not an object"}, "[1, 2]", "expected a JSON object (a song description), got"},
                      BadCase{{"unknown field"}, With("seed", "\"tempo\": 3, \"seed\": 1"), "/tempo: not a field of a song description"},
                      BadCase{{"missing bpm"}, With("bpm", ""), "missing \"bpm\" (a number from 60 to 200)"},
                      BadCase{{"bpm a word"}, With("bpm", "\"bpm\": \"fast\""), "/bpm: expected a number from 60 to 200, got \"fast\""},
                      BadCase{{"bpm too fast"}, With("bpm", "\"bpm\": 400"), "/bpm: expected a number from 60 to 200, got 400"},
                      BadCase{{"key not a note"}, With("key", "\"key\": \"H\""), "/key: expected a note name"},
                      BadCase{{"key past B"}, With("key", "\"key\": 12"), "/key: expected a note name"},
                      BadCase{{"minor a word"}, With("minor", "\"minor\": \"yes\""), "/minor: expected true or false, got \"yes\""},
                      BadCase{{"too short"}, With("length", "\"length\": 5"), "/length: expected a number from 20 to 600, got 5"},
                      BadCase{{"unknown style"}, With("style", "\"style\": \"polka\""), "/style: expected one of pop, synthwave"},
                      BadCase{{"negative seed"}, With("seed", "\"seed\": -1"), "/seed: expected a whole number 0 or more, got -1"},
                      BadCase{{"fractional seed"}, With("seed", "\"seed\": 1.5"), "/seed: expected a whole number 0 or more"},
                      BadCase{{"id with spaces"}, With("id", "\"id\": \"Low Tide\""), "/id: expected lower-case letters, digits and '_'"},
                      BadCase{{"empty name"}, With("name", "\"name\": \"\""), "/name: expected a non-empty string, got \"\""},
                      BadCase{{"tutorial a number"}, With("tutorial", "\"tutorial\": 1"), "/tutorial: expected true or false, got 1"}),
    lf::test::CaseName{});

TEST(SongDescriptionTest, AMissingFileIsNamed) {
    lf::test::TempDir dir;
    songgen::SongDescription d;
    std::string error;
    // The folder exists and only the file is absent, so the error comes from opening it.
    EXPECT_FALSE(songgen::ReadDescription(dir.Path() / "none.json", d, error));
    EXPECT_NE(error.find("none.json"), std::string::npos) << "expected the file named, got " << error;
}

}  // namespace
