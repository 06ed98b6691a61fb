/*
 * Checks how C++ records are turned into JSON text and filled from it. A record names its members
 * in a static Fields function; writing follows that list, and reading looks the same names up in
 * the parsed object and descends into nested records, lists and enums. A failure comes back as
 * false with a message that starts with the path to the bad value. Enum names and types with a
 * form of their own are added by specializing templates in lf, ahead of the records that use them.
 * The expected texts and messages are compared in full, so a change of wording or field order
 * fails here.
 */
#include "engine/json/json_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/json_reader.h"

namespace {

struct GameData {
    int Gold = 0;
    // The elements of a vector<bool> are proxies, not bool objects, so one cannot be handed to a
    // reader as a bool&.
    std::vector<bool> ListUnlockSong;
    std::vector<int> ListScoreStoryEasy;
    static void Fields(lf::FieldsOf<GameData>& f) {
        f("Gold", &GameData::Gold);
        f("ListUnlockSong", &GameData::ListUnlockSong);
        f("ListScoreStoryEasy", &GameData::ListScoreStoryEasy);
    }
};

// The values are 0, 5 and 6, since HARD counts on from NORMAL. The gap lets the tests tell a
// member's number from its position in the list.
enum class Difficult { EASY, NORMAL = 5, HARD };
enum class Lane : int8_t { Left, Right };  // no names: written as numbers

}  // namespace

// A specialization has to be declared in a namespace that encloses the template, so the unnamed
// namespace is closed here and opened again after it. It also has to come before the first use
// that would instantiate the general template.
template <>
struct lf::EnumTraits<Difficult> {
    static constexpr EnumEntry<Difficult> entries[] = {
        {"EASY", Difficult::EASY}, {"NORMAL", Difficult::NORMAL}, {"HARD", Difficult::HARD}};
};

namespace {

// A type with a codec of its own: written as "song-<n>".
struct SongId {
    int number = 0;
};

}  // namespace

template <>
struct lf::JsonCodec<SongId> {
    static void Write(const SongId& id, Json& out) { out = "song-" + std::to_string(id.number); }
    static bool Read(const Json& in, SongId& out, std::string& error) {
        // The type is tested first because get_ref throws when the value is not a string.
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The message is made without a path; "/song: " is put before it by the code that
        // reads the record.
        if (!in.is_string() || in.get_ref<const std::string&>().rfind("song-", 0) != 0)
            return JsonExpected(error, "a song id like \"song-3\"", in);
        // The prefix is five characters long, so "song-12" leaves "12".
        out.number = std::stoi(in.get_ref<const std::string&>().substr(5));
        return true;
    }
};

namespace {

struct Note {
    int lane = 0;
    float time = 0;
    static void Fields(lf::FieldsOf<Note>& f) {
        f("lane", &Note::lane);
        f("time", &Note::time);
    }
};

struct Section {
    bool mustHitSection = false;
    std::vector<Note> notes;
    static void Fields(lf::FieldsOf<Section>& f) {
        f("mustHitSection", &Section::mustHitSection);
        f("notes", &Section::notes);
    }
};

struct Named {
    std::string name = "unnamed";
};

// Declared out of alphabetical order on purpose; one field comes from a base.
struct Chart : Named {
    double speed = 1;
    int64_t seed = 0;
    std::vector<Section> sections;
    std::vector<std::vector<float>> rows;
    lf::Vec2 anchor;
    lf::Vec3 offset;
    lf::Color tint;
    Difficult difficult = Difficult::EASY;
    Lane lane = Lane::Left;
    SongId song;
    // The order here decides the order of the text, whatever the order of the members: name comes
    // second although it is inherited. The type of &Chart::name is a pointer to a member of Named,
    // so the field list has to accept members of a base.
    static void Fields(lf::FieldsOf<Chart>& f) {
        f("speed", &Chart::speed);
        f("name", &Chart::name);
        f("seed", &Chart::seed);
        f("sections", &Chart::sections);
        f("rows", &Chart::rows);
        f("anchor", &Chart::anchor);
        f("offset", &Chart::offset);
        f("tint", &Chart::tint);
        f("difficult", &Chart::difficult);
        f("lane", &Chart::lane);
        f("song", &Chart::song);
    }
};

TEST(JsonRecord, GameDataTextIsCompactInDeclarationOrder) {
    GameData data;
    data.ListUnlockSong = {true, false, false};
    data.ListScoreStoryEasy = {0, 120, 0};
    const std::string expected = R"({"Gold":0,"ListUnlockSong":[true,false,false],"ListScoreStoryEasy":[0,120,0]})";
    EXPECT_EQ(lf::ToJsonText(data), expected);

    // With Gold still 0, a reader that skipped the key would go unnoticed, as 0 is also the
    // default.
    data.Gold = 7;
    GameData back;
    std::string error;
    ASSERT_TRUE(lf::JsonReader::ParseAs(lf::ToJsonText(data), back, error)) << error;
    EXPECT_EQ(back.Gold, 7);
    EXPECT_EQ(back.ListUnlockSong, data.ListUnlockSong);
    EXPECT_EQ(back.ListScoreStoryEasy, data.ListScoreStoryEasy);
}

TEST(JsonRecord, EveryFieldTypeRoundTrips) {
    Chart chart;
    chart.name = "quote \" backslash \\ é 🎵";
    chart.speed = 2.75;
    chart.seed = -9007199254740993;  // not exact as a double
    chart.sections = {{true, {{1, 0.5f}, {3, 1.25f}}}, {false, {}}};
    // Floats are written with the few digits that give the same float back: 0.1f appears as 0.1,
    // not as the longer decimal of its value as a double. That is why the rows can be compared for
    // exact equality after the round trip.
    chart.rows = {{0.1f, 0.2f}, {}, {1e-7f, 123456.79f, -3.4e38f}};
    chart.anchor = {0.5f, -1};
    chart.offset = {1, 2, 3};
    chart.tint = {0.8f, 0.6f, 0.4f, 0.2f};
    chart.difficult = Difficult::HARD;
    chart.lane = Lane::Right;
    chart.song = {12};

    const std::string text = lf::ToJsonText(chart);
    EXPECT_EQ(text,
              R"({"speed":2.75,"name":"quote \" backslash \\ é 🎵","seed":-9007199254740993,)"
              R"("sections":[{"mustHitSection":true,"notes":[{"lane":1,"time":0.5},{"lane":3,"time":1.25}]},)"
              R"({"mustHitSection":false,"notes":[]}],"rows":[[0.1,0.2],[],[1e-07,123456.79,-3.4e+38]],)"
              R"("anchor":[0.5,-1.0],"offset":[1.0,2.0,3.0],"tint":[0.8,0.6,0.4,0.2],"difficult":"HARD",)"
              R"("lane":1,"song":"song-12"})");

    Chart back;
    std::string error;
    ASSERT_TRUE(lf::JsonReader::ParseAs(text, back, error)) << error;
    EXPECT_EQ(back.name, chart.name);
    EXPECT_EQ(back.speed, chart.speed);
    EXPECT_EQ(back.seed, chart.seed);
    ASSERT_EQ(back.sections.size(), 2u);
    ASSERT_EQ(back.sections[0].notes.size(), 2u);
    EXPECT_TRUE(back.sections[0].mustHitSection);
    EXPECT_EQ(back.sections[0].notes[1].lane, 3);
    EXPECT_EQ(back.sections[0].notes[1].time, 1.25f);
    EXPECT_EQ(back.rows, chart.rows);
    EXPECT_EQ(back.anchor, chart.anchor);
    EXPECT_EQ(back.offset, chart.offset);
    EXPECT_EQ(back.tint, chart.tint);
    EXPECT_EQ(back.difficult, Difficult::HARD);
    EXPECT_EQ(back.lane, Lane::Right);
    EXPECT_EQ(back.song.number, 12);
}

TEST(JsonRecord, MissingKeysKeepThePrefilledValuesAndUnknownKeysAreIgnored) {
    Chart chart;
    // The prefilled values differ from the declared defaults (speed is 3, not 1), so a read that
    // reset the record first would be caught. The section starts with mustHitSection true for the
    // same reason: false afterwards proves that the element is new.
    chart.name = "default name";
    chart.speed = 3;
    chart.sections = {{true, {}}};
    std::string error;
    ASSERT_TRUE(lf::JsonReader::ParseAs(R"({"seed":5,"extra":{"deep":[1,2]},"sections":[{"notes":[{"time":2}]}]})", chart,
                                 error))
        << error;
    EXPECT_EQ(chart.seed, 5);
    EXPECT_EQ(chart.name, "default name") << "expected the missing name to stay";
    EXPECT_EQ(chart.speed, 3) << "expected the missing speed to stay";
    // A vector is replaced whole; its elements start from their declared defaults.
    ASSERT_EQ(chart.sections.size(), 1u);
    EXPECT_FALSE(chart.sections[0].mustHitSection);
    ASSERT_EQ(chart.sections[0].notes.size(), 1u);
    EXPECT_EQ(chart.sections[0].notes[0].lane, 0);
    EXPECT_EQ(chart.sections[0].notes[0].time, 2.0f);
}

TEST(JsonRecord, NumbersAtTheEdgesOfTheirTypes) {
    struct Case {
        const char* text;
        int gold;
    };
    // What counts is the value, not how it is spelled: 3.0 and -2e3 are parsed as doubles but are
    // whole and in range. The lowest int is written as a subtraction because 2147483648 does not
    // fit an int before the minus is applied.
    const Case accepted[] = {
        {R"({"Gold":2147483647})", 2147483647},
        {R"({"Gold":-2147483648})", -2147483647 - 1},
        {R"({"Gold":3.0})", 3},
        {R"({"Gold":-2e3})", -2000},
    };
    for (const auto& c : accepted) {
        GameData data;
        std::string error;
        EXPECT_TRUE(lf::JsonReader::ParseAs(c.text, data, error)) << c.text << ": " << error;
        EXPECT_EQ(data.Gold, c.gold) << c.text;
    }

    Chart chart;
    std::string error;
    ASSERT_TRUE(lf::JsonReader::ParseAs(R"({"seed":-9223372036854775808,"speed":4,"anchor":[1,2]})", chart, error)) << error;
    EXPECT_EQ(chart.seed, INT64_MIN);
    EXPECT_EQ(chart.speed, 4.0);
    EXPECT_EQ(chart.anchor, lf::Vec2(1, 2));
}

TEST(JsonRecord, WrongTypesAreReportedWithTheirPath) {
    struct Case {
        const char* text;
        const char* message;
    };
    // A value of the wrong kind and a whole number out of range get different messages, so 1.5 is
    // told apart from 2147483648. -1e10 is parsed as a double, yet it is whole and so gets the
    // range message. A fault in the outermost value has no path before it.
    const Case cases[] = {
        {R"({"Gold":1.5})", "/Gold: expected a whole number, got 1.5"},
        {R"({"Gold":"7"})", R"(/Gold: expected a whole number, got "7")"},
        {R"({"Gold":2147483648})", "/Gold: expected a whole number from -2147483648 to 2147483647, got 2147483648"},
        {R"({"Gold":-1e10})", "/Gold: expected a whole number from -2147483648 to 2147483647, got -10000000000.0"},
        {R"({"ListUnlockSong":[true,false,true,"yes"]})", R"(/ListUnlockSong/3: expected true or false, got "yes")"},
        {R"({"ListUnlockSong":{"0":true}})", R"(/ListUnlockSong: expected an array, got {"0":true})"},
        {R"({"ListScoreStoryEasy":[1,null]})", "/ListScoreStoryEasy/1: expected a whole number, got null"},
        {"[1,2]", "expected an object, got [1,2]"},
        {R"("GameData")", R"(expected an object, got "GameData")"},
    };
    for (const auto& c : cases) {
        GameData data;
        std::string error;
        EXPECT_FALSE(lf::JsonReader::ParseAs(c.text, data, error)) << "expected an error for " << c.text;
        EXPECT_EQ(error, c.message) << "for " << c.text;
    }

    // List positions in a path count from 0. A list of the wrong length is reported at the list
    // itself (/anchor), a bad element at its own place (/tint/3). 1e39 fits a double, so the
    // parser takes it and the float field refuses it. The seed is one above the largest int64_t
    // and is parsed as an unsigned number, so it has to be range-checked before any conversion to
    // a signed one.
    const Case nested[] = {
        {R"({"sections":[{},{"notes":[{"lane":1},{"lane":"x"}]}]})",
         R"(/sections/1/notes/1/lane: expected a whole number, got "x")"},
        {R"({"sections":[{"mustHitSection":1}]})", "/sections/0/mustHitSection: expected true or false, got 1"},
        {R"({"sections":[[]]})", "/sections/0: expected an object, got []"},
        {R"({"rows":[[1],[2,null]]})", "/rows/1/1: expected a number, got null"},
        {R"({"rows":[[1e39]]})", "/rows/0/0: expected a number within the range of a float, got 1e+39"},
        {R"({"name":3})", "/name: expected a string, got 3"},
        {R"({"seed":9223372036854775808})",
         "/seed: expected a whole number from -9223372036854775808 to 9223372036854775807, got 9223372036854775808"},
        {R"({"speed":true})", "/speed: expected a number, got true"},
        {R"({"anchor":[1]})", "/anchor: expected [x, y], got [1]"},
        {R"({"offset":[1,2,3,4]})", "/offset: expected [x, y, z], got [1,2,3,4]"},
        {R"({"tint":[1,1,1,"a"]})", R"(/tint/3: expected a number, got "a")"},
        {R"({"lane":1.5})", "/lane: expected a whole number, got 1.5"},
        {R"({"lane":300})", "/lane: expected a whole number from -128 to 127, got 300"},
        {R"({"song":"track-1"})", R"(/song: expected a song id like "song-3", got "track-1")"},
    };
    for (const auto& c : nested) {
        Chart chart;
        std::string error;
        EXPECT_FALSE(lf::JsonReader::ParseAs(c.text, chart, error)) << "expected an error for " << c.text;
        EXPECT_EQ(error, c.message) << "for " << c.text;
    }
}

TEST(JsonRecord, LongValuesAreCutInMessages) {
    GameData data;
    std::string error;
    // The cut falls inside "é": the whole character goes.
    const std::string longText = "\"" + std::string(55, 'a') + "é" + std::string(50, 'b') + "\"";
    ASSERT_FALSE(lf::JsonReader::ParseAs("{\"Gold\":" + longText + "}", data, error));
    // A long value is cut to 57 bytes before the dots. The opening quote and the 55 letters take
    // 56, and the next character needs two, so keeping one byte of it would leave broken UTF-8.
    EXPECT_EQ(error, "/Gold: expected a whole number, got \"" + std::string(55, 'a') + "...");
}

// A record with a required field and a place for the keys it does not know.
struct Tap {
    float timeStart = 0;
    int pos = 0;
    // Starts as an empty object because a Json made without a value is null.
    lf::Json others = lf::Json::object();
    static void Fields(lf::FieldsOf<Tap>& f) {
        // A required field that is missing fails the read; one without the mark, like pos, keeps
        // the value it had.
        f("timeStart", &Tap::timeStart, lf::kRequired);
        f("pos", &Tap::pos);
        f.Rest(&Tap::others);
    }
};

TEST(JsonRecord, RequiredFieldsAndKeysNoFieldNames) {
    std::vector<Tap> taps;
    std::string error;
    EXPECT_FALSE(lf::JsonReader::ParseAs(R"([{"timeStart":1},{"pos":2}])", taps, error));
    // The path leads to the object that lacks the key, here the second one, since the key itself
    // has no place to point to.
    EXPECT_EQ(error, R"(/1: missing "timeStart")");

    Tap tap;
    // The key z comes before a to show that unknown keys are not sorted, and pos2 shows that a key
    // is matched whole, not by its beginning.
    ASSERT_TRUE(lf::JsonReader::ParseAs(R"({"z":[1],"pos":3,"timeStart":0.5,"a":{"b":null},"pos2":true})", tap, error))
        << error;
    EXPECT_EQ(lf::ToJsonText(tap), R"({"timeStart":0.5,"pos":3,"z":[1],"a":{"b":null},"pos2":true})")
        << "expected the unknown keys kept in their order, after the fields";
    tap.others["pos"] = 99;  // a key a field names is never written twice
    EXPECT_EQ(lf::ToJsonText(tap), R"({"timeStart":0.5,"pos":3,"z":[1],"a":{"b":null},"pos2":true})");
}

// Here a bad field does not end the read: its problem is added to the list and the next field is
// tried. The result is true even with four problems, and lane is still read although the fields
// before it failed.
TEST(JsonRecord, FieldByFieldKeepsEveryFieldThatCanBeRead) {
    Chart chart;
    chart.name = "before";
    chart.sections = {{true, {{1, 1.0f}}}};
    std::vector<std::string> problems;
    std::string error;
    lf::Json in = lf::Json::parse(
        R"({"speed":2,"name":7,"seed":1.5,"sections":[{"notes":[{"lane":2},{"lane":"x"}]}],"rows":[[1e39]],"lane":1})");
    ASSERT_TRUE(lf::FromJsonFieldByField(in, chart, problems, error)) << error;
    EXPECT_EQ(chart.speed, 2);
    EXPECT_EQ(chart.lane, Lane::Right);
    EXPECT_EQ(chart.name, "before") << "expected a field that cannot be read to keep its value";
    ASSERT_EQ(chart.sections.size(), 1u) << "expected a list read in part to be left whole as it was";
    // The old and the new list both have one section, so the number of notes tells them apart: one
    // in the old, two in the new.
    EXPECT_EQ(chart.sections[0].notes.size(), 1u);
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "/name: expected a string, got 7",
                            "/seed: expected a whole number, got 1.5",
                            R"(/sections/0/notes/1/lane: expected a whole number, got "x")",
                            "/rows/0/0: expected a number within the range of a float, got 1e+39",
                        }));
    // With no object there are no fields to try, so this failure is returned as false with an
    // error.
    EXPECT_FALSE(lf::FromJsonFieldByField(lf::Json::array(), chart, problems, error));
    EXPECT_EQ(error, "expected an object, got []");
}

TEST(JsonRecord, TextThatIsNotJsonGivesTheParserPosition) {
    GameData data;
    data.Gold = 9;
    std::string error;
    EXPECT_FALSE(lf::JsonReader::ParseAs(R"({"Gold":1,)", data, error));
    EXPECT_EQ(error.rfind("not valid JSON at byte 11: parse error at line 1, column 11", 0), 0u)
        << "expected the byte and line of the end of the text, got " << error;
    // The text holds a readable Gold of 1 before it breaks off, so 9 shows that parsing ends
    // before the first field is set.
    EXPECT_EQ(data.Gold, 9) << "expected the record untouched when the text does not parse";
}

TEST(JsonRecord, EnumsByNameOrMemberNumber) {
    struct Case {
        const char* text;
        Difficult value;
    };
    const Case accepted[] = {
        {R"({"difficult":"NORMAL"})", Difficult::NORMAL},
        {R"({"difficult":6})", Difficult::HARD},
        {R"({"difficult":0})", Difficult::EASY},
    };
    for (const auto& c : accepted) {
        Chart chart;
        std::string error;
        EXPECT_TRUE(lf::JsonReader::ParseAs(c.text, chart, error)) << c.text << ": " << error;
        EXPECT_EQ(chart.difficult, c.value) << c.text;
    }

    // Names must match in case, and a number must belong to a member: 1 lies between EASY and
    // NORMAL but names neither, and 5.5 is not cut down to NORMAL. The message lists the entries
    // with their numbers.
    const char* rejected[][2] = {
        {R"({"difficult":"normal"})", R"(/difficult: expected one of EASY (0), NORMAL (5), HARD (6), got "normal")"},
        {R"({"difficult":"EXPERT"})", R"(/difficult: expected one of EASY (0), NORMAL (5), HARD (6), got "EXPERT")"},
        {R"({"difficult":1})", "/difficult: expected one of EASY (0), NORMAL (5), HARD (6), got 1"},
        {R"({"difficult":5.5})", "/difficult: expected one of EASY (0), NORMAL (5), HARD (6), got 5.5"},
        {R"({"difficult":null})", "/difficult: expected one of EASY (0), NORMAL (5), HARD (6), got null"},
    };
    for (const auto& c : rejected) {
        Chart chart;
        std::string error;
        EXPECT_FALSE(lf::JsonReader::ParseAs(c[0], chart, error)) << "expected an error for " << c[0];
        EXPECT_EQ(error, c[1]);
    }

    Chart chart;
    // Writing is more lenient than reading: a number that no entry has is written, though one like
    // it is refused when read.
    chart.difficult = static_cast<Difficult>(42);
    EXPECT_EQ(lf::ToJson(chart)["difficult"], 42) << "expected a value without a name written as its number";
}

}  // namespace
