// Tests of the chart importer: the converted chart's units, order and keys, the messages for
// malformed source charts, and that the command line never leaves a broken output behind.
#include "tools/chart_import/chart_importer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/durable_file.h"

#include "engine/io/read_limits.h"
#include "game/core/songs_manager.h"
#include "tests/support/headless_game.h"
#include "tests/support/unreadable_inputs.h"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// A source chart whose body is `notes` (the text of the sections array).
std::string Source(const std::string& notes) {
    // The text is joined in as it is, without a check, so a test can pass a body that is malformed
    // on purpose. Up to the notes this head is 77 bytes long, and byte positions in expected
    // messages count on that: changing it moves them.
    return R"({"song":{"song":"Test Song","bpm":120,"speed":2.0,"needsVoices":true,"notes":)" + notes + "}}";
}

TEST(ChartImporterTest, ConvertsUnitsSortsWithinSectionsAndKeepsRawRows) {
    // The rows are out of order on purpose, and one lane is written as 2.0. The last section
    // starts at 2000 ms, exactly where the first one ends, with an empty section between them. The
    // key typeOfSection has no place in the expected chart, so it must be dropped.
    std::string text = Source(R"([
        {"lengthInSteps":16,"mustHitSection":true,"typeOfSection":0,
         "sectionNotes":[[2000,5,300],[1500,2.0,0],[1500,1,0],[1250.5,3,150.5]]},
        {"lengthInSteps":16,"mustHitSection":false,"sectionNotes":[]},
        {"lengthInSteps":16,"mustHitSection":false,"sectionNotes":[[2000,0,0]]}])");
    ChartImportResult r = ChartImporter::ConvertText(text, "charts/test.json", "HARD");
    ASSERT_TRUE(r.Ok()) << "expected success, got " << r.error;

    // The whole record at once: key order, ms -> s for timeStart, hold kept in ms, integer
    // lanes, a stable sort (the two notes at 1500 ms keep their order), raw rows untouched.
    std::string expected =
        R"({"song":"Test Song","bpm":120,"needsVoices":true,"speed":2.0,"diff":"HARD","notes":[)"
        R"({"lengthInSteps":16,"mustHitSection":true,)"
        R"("sectionNotes":[[2000,5,300],[1500,2.0,0],[1500,1,0],[1250.5,3,150.5]],)"
        R"("sectionData":[{"timeStart":1.2505,"pos":3,"length":150.5},{"timeStart":1.5,"pos":2,"length":0},)"
        R"({"timeStart":1.5,"pos":1,"length":0},{"timeStart":2.0,"pos":5,"length":300}]},)"
        R"({"lengthInSteps":16,"mustHitSection":false,"sectionNotes":[],"sectionData":[]},)"
        R"({"lengthInSteps":16,"mustHitSection":false,"sectionNotes":[[2000,0,0]],)"
        R"("sectionData":[{"timeStart":2.0,"pos":0,"length":0}]}]})";
    // Comparing the dumped text checks what comparing values would miss: the order of the keys,
    // and 2.0 against 2. The lane stays 2.0 in the raw row but becomes 2 in pos, and 1250.5 ms
    // becomes 1.2505 s.
    EXPECT_EQ(r.chart.dump(), expected);
    // This entry comes from the lane written as 2.0. The JSON library holds 2 and 2.0 to be equal,
    // so the type itself is asked for.
    EXPECT_TRUE(r.chart["notes"][0]["sectionData"][1]["pos"].is_number_integer())
        << "expected pos to be an integer, got " << r.chart["notes"][0]["sectionData"][1]["pos"].dump();
}

TEST(ChartImporterTest, NameOverrideReplacesTheSongName) {
    // An empty array of sections is a valid chart, so only the head matters here. The optional
    // last argument wins over the name in the source, "Test Song".
    ChartImportResult r = ChartImporter::ConvertText(Source("[]"), "a.json", "EASY", std::string("Other"));
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.chart["song"], "Other");
    EXPECT_EQ(r.chart["diff"], "EASY");
}

// Used for the path of the nesting case. The top object, the song and the notes array are levels 1
// to 3, and the first extra bracket, at byte 150, is level 4 with the path /song/notes/1. Level 65
// is the first one too deep: 61 brackets further on, so 61 times "/0" and byte 211.
std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// The message is the whole error and not a part of it, so a change of wording in the importer has
// to be made here as well.
struct BadChart {
    const char* label;
    std::string text;
    std::string message;
};

// Both arguments go in as raw JSON text, so a test can pass rows of any shape. With the default
// flag the rows start at byte 136 of a first section, which is how 1e400 in the second row comes
// to stand at byte 149: 13 bytes after the bracket that opens the rows.
std::string Section(const std::string& rows, const std::string& mustHit = "true") {
    return R"({"lengthInSteps":16,"mustHitSection":)" + mustHit + R"(,"sectionNotes":)" + rows + "}";
}

TEST(ChartImporterTest, RefusesMalformedChartsNamingFileSectionRowAndField) {
    // The file name passed to the conversion starts each message, followed by the path of the
    // value at fault. Indexes in the paths count from 0.
    const std::string f = "charts/foo.json: ";
    // Many cases break one field and leave out the ones after it: with a bpm of 0 the speed is
    // missing too, yet the message must be about bpm. The cases therefore also fix the order of
    // the checks: name, bpm, speed, needsVoices, notes.
    const BadChart cases[] = {
        {"not json", "{\"song\": x}",
         f + "not valid JSON at byte 10: parse error at line 1, column 10: syntax error while parsing value - invalid literal; "
             "last read: '\"song\": x'"},
        {"empty file", "",
         f + "not valid JSON at byte 1: parse error at line 1, column 1: syntax error while parsing value - unexpected end of "
             "input; expected '[', '{', or a literal"},
        {"top is an array", "[]", f + "expected a JSON object with the key \"song\" at the top, got []"},
        {"no song", "{}", f + "/song: expected an object, but it is missing"},
        {"song is text", R"({"song":"x"})", f + "/song: expected an object, got \"x\""},
        {"name missing", R"({"song":{"bpm":120}})", f + "/song/song: expected a non-empty string, but it is missing"},
        {"name empty", R"({"song":{"song":""}})", f + "/song/song: expected a non-empty string, got \"\""},
        {"bpm zero", R"({"song":{"song":"a","bpm":0}})", f + "/song/bpm: expected a number greater than 0 within the range of a float, got 0"},
        {"bpm text", R"({"song":{"song":"a","bpm":"120"}})",
         f + "/song/bpm: expected a number greater than 0 within the range of a float, got \"120\""},
        {"speed missing", R"({"song":{"song":"a","bpm":120}})",
         f + "/song/speed: expected a number greater than 0 within the range of a float, but it is missing"},
        {"speed negative", R"({"song":{"song":"a","bpm":120,"speed":-1}})",
         f + "/song/speed: expected a number greater than 0 within the range of a float, got -1"},
        {"needsVoices number", R"({"song":{"song":"a","bpm":120,"speed":1,"needsVoices":1}})",
         f + "/song/needsVoices: expected true or false, got 1"},
        {"notes object", R"({"song":{"song":"a","bpm":120,"speed":1,"needsVoices":false,"notes":{}}})",
         f + "/song/notes: expected an array of sections, got {}"},
        {"section not object", Source("[" + Section("[]") + ",3]"), f + "/song/notes/1: expected an object, got 3"},
        {"steps fractional", Source(R"([{"lengthInSteps":16.5,"mustHitSection":true,"sectionNotes":[]}])"),
         f + "/song/notes/0/lengthInSteps: expected a whole number from 0 to 2147483647, got 16.5"},
        {"steps missing", Source(R"([{"mustHitSection":true,"sectionNotes":[]}])"),
         f + "/song/notes/0/lengthInSteps: expected a whole number from 0 to 2147483647, but it is missing"},
        {"mustHit text", Source(R"([{"lengthInSteps":16,"mustHitSection":"yes","sectionNotes":[]}])"),
         f + "/song/notes/0/mustHitSection: expected true or false, got \"yes\""},
        {"rows missing", Source(R"([{"lengthInSteps":16,"mustHitSection":true}])"),
         f + "/song/notes/0/sectionNotes: expected an array of note rows, but it is missing"},
        {"row too short", Source("[" + Section("[[1000,1,0],[1000,1]]") + "]"),
         f + "/song/notes/0/sectionNotes/1: expected a row [time, lane, hold] of three numbers, got [1000,1]"},
        {"row not array", Source("[" + Section("[5]") + "]"),
         f + "/song/notes/0/sectionNotes/0: expected a row [time, lane, hold] of three numbers, got 5"},
        {"time text", Source("[" + Section(R"([["1000",1,0]])") + "]"),
         f + "/song/notes/0/sectionNotes/0: time must be a number of milliseconds, 0 or more, within the range of a float, got \"1000\""},
        {"time negative", Source("[" + Section("[[-1,1,0]]") + "]"),
         f + "/song/notes/0/sectionNotes/0: time must be a number of milliseconds, 0 or more, within the range of a float, got -1"},
        {"lane fractional", Source("[" + Section("[]") + "," + Section("[]") + "," + Section("[]") + "," +
                                   Section("[[1000,1,0],[1100,2,0],[1200,1.5,0]]") + "]"),
         f + "/song/notes/3/sectionNotes/2: lane must be a whole number from 0 to 7, got 1.5"},
        {"lane negative", Source("[" + Section("[[1000,-1,0]]") + "]"),
         f + "/song/notes/0/sectionNotes/0: lane must be a whole number from 0 to 7, got -1"},
        {"lane above 7", Source("[" + Section("[[1000,8,0]]") + "]"),
         f + "/song/notes/0/sectionNotes/0: lane must be a whole number from 0 to 7, got 8"},
        {"lane null", Source("[" + Section("[[1000,null,0]]") + "]"),
         f + "/song/notes/0/sectionNotes/0: lane must be a whole number from 0 to 7, got null"},
        {"hold negative", Source("[" + Section("[[1000,1,-0.5]]") + "]"),
         f + "/song/notes/0/sectionNotes/0: hold must be a number of milliseconds, 0 or more, within the range of a float, got -0.5"},
        {"number too large for a double", Source("[" + Section("[[1000,1,0],[1e400,1,0]]") + "]"),
         f + "the number 1e400 at /song/notes/0/sectionNotes/1/0 (byte 149) is too large to read"},
        {"integer of 400 digits", Source("[" + Section("[[1000,1," + std::string(400, '9') + "]]") + "]"),
         f + "the number 9999999999999999999999999999999999999... at /song/notes/0/sectionNotes/0/2 (byte 145) is "
             "too large to read"},
        {"nesting 65,000 deep", Source("[" + Section("[[1000,1,0]]") + "," + std::string(65000, '[') +
                                       std::string(65000, ']') + "]"),
         f + "nested deeper than 64 levels at /song/notes/1" + Repeat("/0", 61) + " (byte 211)"},
        {"row with an extra element", Source("[" + Section(R"([[1000,1,0],[1500,2,0,"alt"]])") + "]"),
         f + "/song/notes/0/sectionNotes/1: expected a row [time, lane, hold] of three numbers, got [1500,2,0,\"alt\"]"},
        {"hold too large for a float", Source("[" + Section("[[1000,1,1e39]]") + "]"),
         f + "/song/notes/0/sectionNotes/0: hold must be a number of milliseconds, 0 or more, within the range of a "
             "float, got 1e+39"},
        {"time too large for a float", Source("[" + Section("[[4e38,1,0]]") + "]"),
         f + "/song/notes/0/sectionNotes/0: time must be a number of milliseconds, 0 or more, within the range of a "
             "float, got 4e+38"},
        {"bpm too large for a float", R"({"song":{"song":"a","bpm":1e39}})",
         f + "/song/bpm: expected a number greater than 0 within the range of a float, got 1e+39"},
        // The earliest note of section 2 (row 1 once sorted) is before section 0's last note:
        // the empty section between them is passed over.
        {"section starts before the previous one ends",
         Source("[" + Section("[[3000,0,0],[1000,1,0]]") + "," + Section("[]", "false") + "," +
                Section("[[2600,0,0],[2500,1,0]]") + "]"),
         f + "/song/notes/2/sectionNotes/1: the note at 2500 ms comes before the last note of /song/notes/0 at 3000 ms; "
             "sections must follow one another in time"},
    };
    for (const BadChart& c : cases) {
        ChartImportResult r = ChartImporter::ConvertText(c.text, "charts/foo.json", "NORMAL");
        EXPECT_FALSE(r.Ok()) << c.label << ": expected a refusal, got a chart";
        EXPECT_EQ(r.error, c.message) << c.label;
        // A refusal must leave no half converted chart behind, so that a caller who overlooks the
        // error has nothing to write out.
        EXPECT_TRUE(r.chart.is_null()) << c.label << ": expected no chart, got " << r.chart.dump();
    }
}

TEST(ChartImporterTest, AcceptsLanesFourToSevenWholeFloatsAndNotesSharingASectionBoundary) {
    // Lane 7 and 4.0 are random lanes; a section may start exactly when the previous one ends.
    ChartImportResult r = ChartImporter::ConvertText(
        Source("[" + Section("[[1000,7,0],[1500,4.0,0]]") + "," + Section("[[1500,0,0]]") + "]"), "a.json", "EASY");
    ASSERT_TRUE(r.Ok()) << "expected success, got " << r.error;
    // The dumped text tells an integer from a float: 4.0 must come out as "4", and a plain
    // comparison with 4 would accept either.
    EXPECT_EQ(r.chart["notes"][0]["sectionData"][1]["pos"].dump(), "4");
}

TEST(ChartImporterTest, RefusesNonFiniteNumbersAndBadDifficulty) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // JSON text has no way to write infinity or NaN, so these charts are built as values and given
    // to Convert directly, without the parser. Apart from the two arguments each field is valid,
    // so nothing else can cause the refusal.
    auto chart = [](Json bpm, Json row) {
        // A braced list of pairs that start with a string becomes an object, and other lists
        // become arrays. Json::array states the outer lists outright, so that a list with a single
        // element stays a list.
        Json notes = Json::array({Json{{"lengthInSteps", 16}, {"mustHitSection", true},
                                       {"sectionNotes", Json::array({row})}}});
        return Json{{"song", {{"song", "a"}, {"bpm", bpm}, {"speed", 2}, {"needsVoices", false}, {"notes", notes}}}};
    };
    struct Case {
        Json source;
        std::string diff;
        std::string message;
    } cases[] = {
        {chart(inf, {1000, 0, 0}), "EASY", "x.json: /song/bpm: expected a number greater than 0 within the range of a float, got inf"},
        {chart(120, {nan, 0, 0}), "EASY", "x.json: /song/notes/0/sectionNotes/0: time must be a number of milliseconds, 0 or more, within the range of a float, got nan"},
        {chart(120, {1000, inf, 0}), "EASY", "x.json: /song/notes/0/sectionNotes/0: lane must be a whole number from 0 to 7, got inf"},
        {chart(120, {1000, 0, -inf}), "EASY", "x.json: /song/notes/0/sectionNotes/0: hold must be a number of milliseconds, 0 or more, within the range of a float, got -inf"},
        {chart(120, {1000, 0, 0}), "easy", "diff must be EASY, NORMAL or HARD, got \"easy\""},
    };
    for (const Case& c : cases) {
        ChartImportResult r = ChartImporter::Convert(c.source, "x.json", c.diff);
        // The JSON library dumps infinity and NaN as null, yet the messages must show inf and nan.
        // The one about the difficulty has no file name in front, as the fault is in an argument
        // and not in the chart.
        EXPECT_EQ(r.error, c.message);
    }
}

// The importer's limits must not be wider than the game's, or a chart would convert without
// complaint and then fail to load.
TEST(ChartImporterTest, WhatItAcceptsTheGameReads) {
    // The edges of what the importer lets through, and every source chart the build's songs have.
    std::vector<std::pair<std::string, std::string>> sources = {
        {"edges", Source("[" + Section("[[0,0,0],[1000,7,3.4e38],[3.4e38,4.0,0]]") + "," +
                         R"({"lengthInSteps":2147483647,"mustHitSection":false,"sectionNotes":[]}])")},
    };
    for (const auto& entry : fs::directory_iterator(lf::test::GeneratedArt() / "audio/songs")) {
        // Other files may lie in the same folder; only names that end this way are source charts.
        if (!entry.path().filename().string().ends_with(".src.json")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        sources.emplace_back(entry.path().filename().string(), text.str());
    }
    // The edges entry is always in the list, so a size of 1 means that no song chart was found.
    // Without this check the test would pass having tried none of them.
    ASSERT_GT(sources.size(), 1u) << "expected the source charts of the generated songs";
    for (const auto& [name, text] : sources) {
        ChartImportResult r = ChartImporter::ConvertText(text, name, "HARD");
        ASSERT_TRUE(r.Ok()) << name << ": expected it converted, got " << r.error;
        Song song;
        std::string error;
        EXPECT_TRUE(lf::FromJson(r.chart, song, error)) << name << ": expected the game to read the chart, got " << error;
    }
}

class ChartImportCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // files. The folder is cleared first, as an earlier run that was cut short may have left
        // one with the same name.
        dir_ = fs::temp_directory_path() /
               ("chart_import_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        // The name of a parameterised test contains a slash, so the path can be more than one new
        // level deep; this call makes them all.
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const char* name) const { return (dir_ / name).string(); }
    // Whatever the command left in the folder besides the files the test wrote.
    std::vector<std::string> Temporaries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            // The mark is looked for anywhere in the name, because temporary files have more text
            // after it, as in "out-folder.tmp." and what follows. Only the top level of the folder
            // is searched.
            if (name.find(".tmp") != std::string::npos) names.push_back(name);
        }
        return names;
    }
    // The stream is a temporary, so the file is written and closed by the end of the statement and
    // a command run next sees all of it. An existing file is replaced.
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    // A file that cannot be opened gives an empty string, so a comparison with "previous" also
    // fails if the file has vanished.
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int Run(std::vector<std::string> args) {
        // Both streams are emptied first, so a check after a run sees that run's messages alone
        // and can compare the whole text.
        out_.str("");
        err_.str("");
        return ChartImporter::Run(args, out_, err_);
    }

    fs::path dir_;
    std::ostringstream out_, err_;
};

TEST_F(ChartImportCommandTest, WritesTheConvertedChart) {
    Write(Path("in.json"), Source("[" + Section("[[1000,1,0]]") + "]"));
    ASSERT_EQ(Run({"--name", "Renamed", "--diff", "NORMAL", Path("in.json"), Path("out.json")}), 0) << err_.str();
    Json written = Json::parse(Read(Path("out.json")));
    EXPECT_EQ(written["song"], "Renamed");
    EXPECT_EQ(written["diff"], "NORMAL");
    EXPECT_EQ(written["notes"][0]["sectionData"][0]["timeStart"], 1.0);
    EXPECT_EQ(Temporaries(), std::vector<std::string>{}) << "expected the temporary file to be gone";
}

TEST_F(ChartImportCommandTest, AFolderThatCannotBeFlushedAfterTheRenameIsOnlyAWarning) {
    Write(Path("in.json"), Source("[" + Section("[[1000,1,0]]") + "]"));
    Write(Path("out.json"), "previous");
    auto previous = lf::DurableFile::ReplaceFolderSync([](int) {
        errno = EIO;
        return -1;
    });
    const int status = Run({"--diff", "EASY", Path("in.json"), Path("out.json")});
    // The replacement outlasts the run, so it is undone before anything is checked; otherwise
    // later tests in this process would get the failing flush too.
    lf::DurableFile::ReplaceFolderSync(previous);
    // By the time the folder is flushed the rename has already put the new chart in place, so
    // reporting failure would be misleading: the status stays 0 and only the warning tells of it.
    EXPECT_EQ(status, 0) << err_.str();
    EXPECT_EQ(Json::parse(Read(Path("out.json")))["diff"], "EASY") << "expected the new chart in place";
    const std::string expected = "chart_import: warning: " + Path("out.json") + ": cannot flush the folder \"" +
                                 dir_.string() + "\" to disk: Input/output error";
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with the expected text and lets more follow.
    EXPECT_EQ(err_.str().rfind(expected, 0), 0u) << "expected \"" << expected << "...\", got " << err_.str();
}

TEST_F(ChartImportCommandTest, FailureLeavesAnEarlierOutputUntouched) {
    // Lane 9 is above the limit of 7, so the conversion fails before there is anything to write.
    Write(Path("in.json"), Source("[" + Section("[[1000,9,0]]") + "]"));
    Write(Path("out.json"), "previous");
    EXPECT_EQ(Run({"--diff", "HARD", Path("in.json"), Path("out.json")}), 1);
    EXPECT_EQ(err_.str(), Path("in.json") + ": /song/notes/0/sectionNotes/0: lane must be a whole number from 0 to 7, got 9\n");
    EXPECT_EQ(Read(Path("out.json")), "previous");
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});

    // A missing input, and an output that would replace the source chart.
    EXPECT_EQ(Run({"--diff", "HARD", Path("missing.json"), Path("out.json")}), 1);
    EXPECT_EQ(err_.str(), "chart_import: cannot read \"" + Path("missing.json") + "\": No such file or directory\n");
    // The chart in this file is the one with the bad lane, yet the message must be about the
    // paths, so input and output are compared before a conversion error can be reported.
    EXPECT_EQ(Run({"--diff", "HARD", Path("in.json"), Path("in.json")}), 1);
    EXPECT_NE(err_.str().find("is the source chart itself"), std::string::npos) << err_.str();

    // A good chart whose output cannot be put in place: a folder is in the way.
    Write(Path("good.json"), Source("[" + Section("[[1000,1,0]]") + "]"));
    // A file cannot be renamed onto a folder, so this run gets through the conversion and the
    // writing of the temporary file and fails only at the last step.
    fs::create_directories(Path("out-folder/inside"));
    EXPECT_EQ(Run({"--diff", "HARD", Path("good.json"), Path("out-folder")}), 1);
    // The expected text stops after ".tmp." because the rest of the temporary file's name is not
    // fixed by the test.
    const std::string expected = Path("out-folder") + ": cannot be written: cannot rename \"" + Path("out-folder.tmp.");
    EXPECT_EQ(err_.str().rfind(expected, 0), 0u) << "expected \"" << expected << "...\", got " << err_.str();
    EXPECT_NE(err_.str().find("Is a directory"), std::string::npos) << err_.str();
    EXPECT_TRUE(fs::exists(Path("out-folder/inside")));
    // The temporary file did exist in this run, as the rename had started from it, so this shows
    // that it is removed after a failure too.
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
    EXPECT_EQ(Read(Path("out.json")), "previous");
}

// Deriving from the fixture gives each kind of unopenable file its own fresh folder, along with
// the helpers for paths and runs.
class ChartImportUnopenableInput : public ChartImportCommandTest,
                                   public ::testing::WithParamInterface<lf::test::UnopenableFile> {};

TEST_P(ChartImportUnopenableInput, IsRefusedAtOnceAndNothingIsWritten) {
    const auto& c = GetParam();
    // The maker is given the importer's size limit along with the path. It returns false where the
    // system cannot make such a file, and the case is then skipped and not failed.
    if (!c.make(Path("in.json"), lf::read_limits::kChartSourceBytes)) GTEST_SKIP() << c.name << " cannot be made here";
    EXPECT_EQ(Run({"--diff", "EASY", Path("in.json"), Path("out.json")}), 1);
    const std::string err = err_.str();
    EXPECT_EQ(err.rfind("chart_import: cannot read \"" + Path("in.json") + "\": ", 0), 0u) << "got " << err;
    // The start of the message is the same for each kind of file, and the reason from the table
    // must follow somewhere after it.
    EXPECT_NE(err.find(c.reason), std::string::npos) << "expected \"" << c.reason << "\", got " << err;
    EXPECT_FALSE(fs::exists(Path("out.json"))) << "expected no output";
}

// The function at the end names each case after its entry in the table, where GoogleTest would
// otherwise number them. Such names must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Unopenable, ChartImportUnopenableInput, ::testing::ValuesIn(lf::test::UnopenableFiles()),
                         [](const auto& info) { return info.param.name; });

TEST_F(ChartImportCommandTest, CommandLineErrorsAndHelp) {
    EXPECT_EQ(Run({"--help"}), 0);
    // Help that was asked for goes to the output stream with status 0; the mistakes below go to
    // the error stream with status 1.
    EXPECT_EQ(out_.str(), ChartImporter::Usage());
    // The test makes none of these paths in its folder, and the expected messages speak only of
    // the arguments, so the command line is judged before a file is read. "Hard" is refused
    // because the case of the letters counts.
    struct Case {
        std::vector<std::string> args;
        std::string firstLine;
    } cases[] = {
        {{"a.json", "b.json"}, "chart_import: --diff is required"},
        {{"--diff", "Hard", "a.json", "b.json"}, "chart_import: --diff must be EASY, NORMAL or HARD, got \"Hard\""},
        {{"--diff", "HARD", "a.json"}, "chart_import: expected INPUT.json and OUTPUT.json, got 1 path(s)"},
        {{"--diff", "HARD", "--fast", "a.json", "b.json"}, "chart_import: unknown option --fast"},
        {{"--diff"}, "chart_import: --diff needs a value"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), 1) << c.firstLine;
        std::string err = err_.str();
        // Only the first line is compared, so more text may follow it. If there is no line break,
        // find gives npos and substr takes the whole message.
        EXPECT_EQ(err.substr(0, err.find('\n')), c.firstLine);
    }
}

}  // namespace
