/*
 * Exercises the preference store against real folders: typed values go in through setters, Save
 * writes them as one JSON object, and a fresh Open shows what reached the disk. The fixture gives
 * each test its own root folder, with the store's folder two levels below it and not yet created.
 * Damage is made by writing files directly, before Open to test loading and cleaning up, or after
 * it to test saving; that order decides what the store may touch. Results are read from the store,
 * the folder and a log capture, since many outcomes show only as a log line.
 */
#include "engine/prefs/pref_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/read_limits.h"
#include "engine/log/log.h"
#include "engine/prefs/durable_file.h"
#include "tests/support/child_process.h"
#include "tests/support/unreadable_inputs.h"

namespace {

namespace fs = std::filesystem;

// A missing file gives an empty string here, the same as an empty file, so a test that must tell
// them apart has to ask whether the file exists.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The names in `dir` that start like a temporary of prefs.json, sorted.
std::vector<std::string> Temporaries(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms keep this from throwing when `dir` is missing or is itself a file, as
    // one failed-save case makes it; the result is then an empty list.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind("prefs.json.tmp", 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Every folder flush fails with EIO while it lives.
class FailingFolderSync {
public:
    // The replacement behaves like a failing system call: it sets errno and returns -1. The
    // function it replaces is kept for the destructor.
    FailingFolderSync() : previous_(lf::DurableFile::ReplaceFolderSync([](int) {
        errno = EIO;
        return -1;
    })) {}
    // The hook is set through a static call and outlives this object, so without this step later
    // flushes in the process would fail too.
    ~FailingFolderSync() { lf::DurableFile::ReplaceFolderSync(previous_); }

private:
    lf::DurableFile::FolderSync previous_;
};

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lf-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // Neither level below the root exists yet, so Open has to create the parent as well as the
        // folder itself.
        dir_ = root_ / "data" / "lanefall";
        file_ = dir_ / "prefs.json";
    }
    void TearDown() override { fs::remove_all(root_); }

    // A store on disk holding Runs = 3.
    void SaveGoodFile() {
        // The store is destroyed on return, so what a test opens afterwards comes from the file.
        auto store = lf::PrefStore::Open(dir_);
        store.SetInt("Runs", 3);
        ASSERT_TRUE(store.Save());
    }

    fs::path root_, dir_, file_;
};

// The length 2 given with the "\0\x01" literal keeps the NUL in the text; without it the literal
// would end at its first byte and both control characters would be lost.
TEST_F(PrefStoreTest, EveryTypeRoundTripsThroughTheFile) {
    // A value that is itself JSON, with quotes, backslashes, a newline, a NUL and non-ASCII text.
    const std::string gameData = std::string(R"({"Gold":0,"Name":"say \"hi\"","Path":"C:\\songs\\"})") + "\n\t" +
                                 std::string("\0\x01", 2) + "é🎵";
    {
        auto store = lf::PrefStore::Open(dir_);
        store.SetString("GameData", gameData);
        store.SetFloat("Volume", 0.8f);
        store.SetInt("Runs", 3);
        store.SetInt("Low", INT32_MIN);
        store.SetFloat("Tiny", 1e-30f);
        store.SetString("Empty", "");
        // JSON has no number for infinity, so the file holds it as the string "-Infinity" under
        // the float type.
        store.SetFloat("Far", -INFINITY);
        // The keys come back sorted by name, not in the order they were set; the file lists them
        // in the same order.
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Empty", "Far", "GameData", "Low", "Runs", "Tiny", "Volume"}));
        std::string error;
        ASSERT_TRUE(store.Save(&error)) << error;
    }
    // The whole text is compared, so a change of layout, key order or escaping shows up here.
    // Control characters are escaped while other non-ASCII text stays as UTF-8. 0.8f is written as
    // 0.8, not as 0.800000011920929, which is what it becomes when widened to a double.
    EXPECT_EQ(ReadText(file_),
              "{\n"
              "  \"Empty\": {\"string\": \"\"},\n"
              "  \"Far\": {\"float\": \"-Infinity\"},\n"
              "  \"GameData\": {\"string\": "
              R"("{\"Gold\":0,\"Name\":\"say \\\"hi\\\"\",\"Path\":\"C:\\\\songs\\\\\"}\n\t\u0000\u0001é🎵"},)"
              "\n"
              "  \"Low\": {\"int\": -2147483648},\n"
              "  \"Runs\": {\"int\": 3},\n"
              "  \"Tiny\": {\"float\": 1e-30},\n"
              "  \"Volume\": {\"float\": 0.8}\n"
              "}\n");

    // The capture starts after the saving store is gone, so it holds only what this load logs.
    lf::LogCapture log;
    auto store = lf::PrefStore::Open(dir_);
    EXPECT_EQ(store.GetString("GameData"), gameData);
    EXPECT_EQ(store.GetFloat("Volume"), 0.8f);
    EXPECT_EQ(store.GetInt("Runs"), 3);
    EXPECT_EQ(store.GetInt("Low"), INT32_MIN);
    EXPECT_EQ(store.GetFloat("Tiny"), 1e-30f);
    EXPECT_TRUE(store.HasKey("Empty"));
    EXPECT_EQ(store.GetFloat("Far"), -INFINITY);
    EXPECT_EQ(log.Lines().size(), 0u) << "expected a quiet load, got\n" << log.Dump();
}

TEST_F(PrefStoreTest, AKeyHoldsOneTypeAndGettersFallBack) {
    auto store = lf::PrefStore::Open(dir_);
    store.SetInt("Key", 3);
    store.SetString("Key", "text");
    EXPECT_EQ(store.GetString("Key"), "text");
    // A getter of another type does not convert: it returns its fallback, as if the key were
    // missing.
    EXPECT_EQ(store.GetInt("Key", -1), -1) << "expected the int replaced by the string";
    store.SetFloat("Key", 1.5f);
    EXPECT_EQ(store.GetString("Key", "none"), "none");
    EXPECT_EQ(store.GetFloat("Key"), 1.5f);
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"Key"});

    EXPECT_FALSE(store.HasKey("Missing"));
    EXPECT_EQ(store.GetInt("Missing", 7), 7);
    EXPECT_EQ(store.GetFloat("Missing", 0.25f), 0.25f);
    EXPECT_EQ(store.GetString("Missing", "fallback"), "fallback");

    store.SetInt("Other", 1);
    store.DeleteKey("Key");
    // Deleting a key that is not there does nothing, and Other is left in place.
    store.DeleteKey("Missing");
    EXPECT_FALSE(store.HasKey("Key"));
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"Other"});
    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    ASSERT_TRUE(store.Save());
    // A store with no entries is still written, as an empty object on one line.
    EXPECT_EQ(ReadText(file_), "{}\n");
}

TEST_F(PrefStoreTest, NothingReachesDiskBeforeSave) {
    auto store = lf::PrefStore::Open(dir_);
    EXPECT_TRUE(fs::is_directory(dir_)) << "expected Open to create the folder and its parents";
    store.SetInt("Runs", 1);
    EXPECT_FALSE(fs::exists(file_)) << "expected no file before Save";
    ASSERT_TRUE(store.Save());
    store.SetInt("Runs", 2);
    store.SetString("Later", "x");
    // Each of these opens a new store while `store` still holds unsaved changes, so they show the
    // file's contents and not the first store's memory.
    EXPECT_EQ(lf::PrefStore::Open(dir_).Keys(), std::vector<std::string>{"Runs"});
    EXPECT_EQ(lf::PrefStore::Open(dir_).GetInt("Runs"), 1) << "expected the unsaved change not on disk";
}

TEST_F(PrefStoreTest, TemporariesLeftByInterruptedSavesAreRemovedWhenOpened) {
    SaveGoodFile();
    // Two saves that died half-way (one of an earlier version, which had one fixed name)...
    WriteText(dir_ / "prefs.json.tmp.Ab3dE9", "{\"Runs\": {\"int\": 99");
    WriteText(dir_ / "prefs.json.tmp", "{\"Runs\"");
    // ... and names that are not the store's temporaries.
    WriteText(dir_ / "prefs.json.tmp.notes.txt", "the player's notes");
    // The suffix "Folder" is six characters long, like "Ab3dE9", so what sets this entry apart is
    // that it is a folder.
    fs::create_directories(dir_ / "prefs.json.tmp.Folder" / "inside");
    WriteText(dir_ / "other.json.tmp.Ab3dE9", "another file's");

    lf::LogCapture log;
    auto store = lf::PrefStore::Open(dir_);
    EXPECT_EQ(store.GetInt("Runs"), 3);
    // The sort is by byte value, so the capital F comes before the small n.
    EXPECT_EQ(Temporaries(dir_), (std::vector<std::string>{"prefs.json.tmp.Folder", "prefs.json.tmp.notes.txt"}));
    EXPECT_EQ(ReadText(dir_ / "other.json.tmp.Ab3dE9"), "another file's");
    // One line for each of the two removed files; leftovers are routine and raise no warning.
    EXPECT_EQ(log.Count(lf::LogLevel::Info), 2u) << log.Dump();
    EXPECT_EQ(log.Count(lf::LogLevel::Warning) + log.Count(lf::LogLevel::Error), 0u) << log.Dump();
    for (const char* name : {"prefs.json.tmp.Ab3dE9", "prefs.json.tmp"}) {
        EXPECT_TRUE(log.ContainsText("removed \"" + (dir_ / name).string() + "\", left by an interrupted save"))
            << "expected the removal of " << name << " logged, got\n"
            << log.Dump();
    }
}

TEST_F(PrefStoreTest, ASaveLeavesTemporariesThatAreNotItsOwnAlone) {
    // The store must be open before the temporaries below are written, because Open would remove
    // files with these names as leftovers.
    auto store = lf::PrefStore::Open(dir_);
    // Writes in progress elsewhere once the store is open (at the old fixed name, and at one
    // like the store's own).
    WriteText(dir_ / "prefs.json.tmp", "half of another save");
    WriteText(dir_ / "prefs.json.tmp.Zz9Yy8", "half of another save");
    for (int run = 1; run <= 3; ++run) {
        store.SetInt("Runs", run);
        std::string error;
        ASSERT_TRUE(store.Save(&error)) << error;
    }
    EXPECT_EQ(ReadText(file_), "{\n  \"Runs\": {\"int\": 3}\n}\n");
    // Three saves ran, so a temporary left behind by any of them would show up as an extra name.
    EXPECT_EQ(Temporaries(dir_), (std::vector<std::string>{"prefs.json.tmp", "prefs.json.tmp.Zz9Yy8"}))
        << "expected each save's own temporary renamed into place and the others untouched";
    EXPECT_EQ(ReadText(dir_ / "prefs.json.tmp"), "half of another save");
    EXPECT_EQ(ReadText(dir_ / "prefs.json.tmp.Zz9Yy8"), "half of another save");
}

TEST_F(PrefStoreTest, ASaveIsDoneOnceTheFileIsInPlaceEvenIfTheFolderCannotBeFlushed) {
    SaveGoodFile();
    auto store = lf::PrefStore::Open(dir_);
    store.SetInt("Runs", 4);
    // The failure starts only now, after the first save and Open, so the single warning expected
    // below can come only from the save under test.
    FailingFolderSync failing;
    lf::LogCapture log;
    std::string error;
    // The new file is already in place when the folder flush fails. Reporting a failure would be
    // wrong about what is on disk, so Save returns true, leaves `error` empty and logs a warning.
    EXPECT_TRUE(store.Save(&error)) << "expected the save done, got " << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(ReadText(file_), "{\n  \"Runs\": {\"int\": 4}\n}\n");
    EXPECT_TRUE(Temporaries(dir_).empty());
    EXPECT_EQ(log.Count(lf::LogLevel::Error), 0u) << log.Dump();
    ASSERT_EQ(log.Count(lf::LogLevel::Warning), 1u) << log.Dump();
    const std::string line = log.Lines()[0].text;
    for (const std::string& part : {"preferences saved to \"" + file_.string() + "\"",
                                    "cannot flush the folder \"" + dir_.string() + "\" to disk: Input/output error"}) {
        EXPECT_NE(line.find(part), std::string::npos) << "expected \"" << part << "\" in the warning, got " << line;
    }
}

TEST_F(PrefStoreTest, AnUnreadableFileSetAsideIsSetAsideEvenIfTheFolderCannotBeFlushed) {
    fs::create_directories(dir_);
    WriteText(file_, "not a store");
    // Declared outside the block so that the lines logged while the flush fails can still be read
    // after the normal flush is back.
    lf::LogCapture log;
    {
        FailingFolderSync failing;
        // The move aside happens in Open, so the flush has to fail already at this point; the save
        // that follows meets the same failure.
        auto store = lf::PrefStore::Open(dir_);
        store.SetInt("Runs", 1);
        std::string error;
        EXPECT_TRUE(store.Save(&error)) << "expected the store to save once the file was set aside, got " << error;
    }
    EXPECT_EQ(ReadText(dir_ / "prefs.json.unreadable"), "not a store") << "expected the old text kept aside";
    EXPECT_NE(log.Dump().find("moving \"" + file_.string() + "\" aside"), std::string::npos)
        << "expected a warning about the flush after the move, got\n" << log.Dump();
}

TEST_F(PrefStoreTest, AFolderInUseByAnotherProcessIsNeitherReadNorCleanedNorSavedOver) {
    SaveGoodFile();
    auto store = lf::PrefStore::Open(dir_);  // this process holds the folder now
    // Written after Open, which would have removed it as a leftover. If the second process cleaned
    // the folder, this file would be gone.
    WriteText(dir_ / "prefs.json.tmp.Ab3dE9", "a save of this process, under way");
    const std::string before = ReadText(file_);

    // The child returns all it saw as one string and the parent does the checking.
    const std::string child = lf::test::RunInChild([&] {
        lf::LogCapture log;
        auto other = lf::PrefStore::Open(dir_);
        // Counted before SetInt adds a key: 0 shows that the Runs entry in the file was not
        // loaded.
        const std::string keys = std::to_string(other.Keys().size());
        other.SetInt("Runs", 99);
        std::string error;
        const bool saved = other.Save(&error);
        return std::string(saved ? "saved" : "refused") + "; keys " + keys + "; save: " + error + "; log:\n" +
               log.Dump();
    });
    const std::string inUse = "the data folder \"" + dir_.string() + "\" is in use by another process";
    for (const std::string& part : {"refused; keys 0; save: not saving over \"" + file_.string() + "\": " + inUse,
                                    "preferences not loaded: " + inUse}) {
        EXPECT_NE(child.find(part), std::string::npos) << "expected \"" << part << "\" from the second process, got\n"
                                                       << child;
    }
    EXPECT_EQ(ReadText(file_), before);
    EXPECT_EQ(ReadText(dir_ / "prefs.json.tmp.Ab3dE9"), "a save of this process, under way");
}

TEST_F(PrefStoreTest, FailedSaveKeepsTheOldFileAndSaysWhy) {
    // The paths depend on a folder that exists only once the test runs, so the cases hold
    // functions of `dir` instead of finished paths and messages.
    struct Case {
        const char* name;
        void (*breakFolder)(const fs::path& dir);
        std::string (*named)(const fs::path& dir);  // what the message must name
        const char* reason;
        fs::path (*inTheWay)(const fs::path& dir);  // left as it was
    };
    // The two cases fail at different steps. In the first the folder has become a file, so the
    // temporary cannot even be created; in the second a folder stands at the file's own name, so
    // the new file cannot take its place.
    const Case cases[] = {
        {"data folder replaced by a file after opening",
         [](const fs::path& dir) {
             fs::remove_all(dir);
             WriteText(dir, "in the way");
         },
         [](const fs::path& dir) { return "cannot create \"" + (dir / "prefs.json.tmp.").string(); },
         "Not a directory", [](const fs::path& dir) { return dir; }},
        {"file replaced by a folder after opening",
         [](const fs::path& dir) {
             fs::remove(dir / "prefs.json");
             fs::create_directories(dir / "prefs.json" / "inside");
         },
         [](const fs::path& dir) { return "\"" + (dir / "prefs.json").string() + "\""; }, "Is a directory",
         [](const fs::path& dir) { return dir / "prefs.json" / "inside"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // After the first case dir_ is a plain file; remove_all deletes that as well, so each case
        // starts from a fresh folder.
        fs::remove_all(dir_);
        SaveGoodFile();
        const std::string before = ReadText(file_);
        auto store = lf::PrefStore::Open(dir_);
        store.SetInt("Runs", 4);
        c.breakFolder(dir_);
        const bool fileStillThere = fs::is_regular_file(file_);

        lf::LogCapture log;
        std::string error;
        EXPECT_FALSE(store.Save(&error)) << "expected the save to fail";
        EXPECT_NE(error.find(c.named(dir_)), std::string::npos) << "expected " << c.named(dir_) << ", got " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << "expected the system's reason, got " << error;
        EXPECT_TRUE(log.ContainsText(error)) << "expected the failure logged, got\n" << log.Dump();
        if (fileStillThere) {
            EXPECT_EQ(ReadText(file_), before) << "expected the old file untouched";
        }
        EXPECT_TRUE(fs::exists(c.inTheWay(dir_))) << "expected what is in the way untouched";
        // Where dir_ is now a file there is nothing to list, and the helper returns an empty list.
        EXPECT_TRUE(Temporaries(dir_).empty()) << "expected no temporary file left";
    }
}

TEST_F(PrefStoreTest, UnreadableFilesAreMovedAsideWithoutOverwritingEarlierOnes) {
    struct Case {
        std::string text;
        std::string problem;
    };
    // Bytes are counted from 1. The first text is 19 bytes long, so byte 20 is just past its end,
    // where the closing brace is missing; the empty text fails at byte 1 for the same reason. The
    // third is valid JSON of the wrong kind, so its message shows the value instead of a position.
    const Case broken[] = {
        {"{\"Runs\": {\"int\": 3}", "not valid JSON at byte 20"},
        {"", "not valid JSON at byte 1"},
        {"[{\"Runs\": 3}]", "expected an object of typed entries, got [{\"Runs\":3}]"},
    };
    fs::create_directories(dir_);
    WriteText(dir_ / "prefs.json.unreadable.2", "taken");  // an earlier one with a gap before it
    // The first free name is taken. The plain one is free in the first round; in the second it is
    // used and .2 is occupied, so .3 follows, and then .4.
    const fs::path expectedAside[] = {dir_ / "prefs.json.unreadable", dir_ / "prefs.json.unreadable.3",
                                      dir_ / "prefs.json.unreadable.4"};
    for (size_t i = 0; i < std::size(broken); ++i) {
        SCOPED_TRACE(broken[i].problem);
        WriteText(file_, broken[i].text);
        lf::LogCapture log;
        auto store = lf::PrefStore::Open(dir_);
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_FALSE(fs::exists(file_)) << "expected the broken file moved away";
        EXPECT_EQ(ReadText(expectedAside[i]), broken[i].text) << "expected it under " << expectedAside[i];
        ASSERT_EQ(log.Count(lf::LogLevel::Error), 1u) << log.Dump();
        const std::string line = log.Lines()[0].text;
        for (const std::string& part : {file_.string(), broken[i].problem, expectedAside[i].string()}) {
            EXPECT_NE(line.find(part), std::string::npos) << "expected \"" << part << "\" in the error, got " << line;
        }
    }
    // Read again after all the rounds, to see that the later moves did not replace the first copy.
    EXPECT_EQ(ReadText(dir_ / "prefs.json.unreadable"), broken[0].text);
    EXPECT_EQ(ReadText(dir_ / "prefs.json.unreadable.2"), "taken");

    auto store = lf::PrefStore::Open(dir_);
    store.SetInt("Runs", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(lf::PrefStore::Open(dir_).GetInt("Runs"), 1);
}

// Joins the store's fixture with a text as parameter, so the test below runs once for each entry
// of the shared list.
class UnparsableStoreTest : public PrefStoreTest, public ::testing::WithParamInterface<lf::test::UnparsableText> {};

// Nothing of a text no reader takes is lost: in an object, the value keeps its text under
// KEY.unreadable and the file stays until the next save; anything else is moved aside whole.
TEST_P(UnparsableStoreTest, IsKeptAsideNamingTheProblem) {
    const auto& c = GetParam();
    fs::create_directories(dir_);
    WriteText(file_, c.text);
    lf::LogCapture log;
    auto store = lf::PrefStore::Open(dir_);
    EXPECT_EQ(store.OpenError(), "") << "expected text that is not a store set aside, not refused";
    // Whether the file is still there tells the two outcomes apart: read key by key, or moved
    // aside whole.
    if (fs::exists(file_)) {
        EXPECT_EQ(c.text.front(), '{') << "expected only an object to be read key by key";
        const std::vector<std::string> keys = store.Keys();
        ASSERT_EQ(keys.size(), 1u) << "expected only the value kept aside, got " << keys.size() << " keys";
        const size_t colon = c.text.find(':');
        // The value is what stands between the first colon and the last brace. For {"A": xyz} the
        // colon is at index 4 and the brace at 9, so four characters from index 5 give " xyz", and
        // dropping the leading space leaves "xyz".
        const std::string value = c.text.substr(colon + 1, c.text.rfind('}') - colon - 1);
        EXPECT_EQ(store.GetString(keys[0]), value.substr(value.find_first_not_of(' ')))
            << "expected the value's text kept whole under " << keys[0];
        EXPECT_EQ(ReadText(file_), c.text) << "expected the file itself left until the next save";
    } else {
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_EQ(ReadText(dir_ / "prefs.json.unreadable"), c.text) << "expected it kept whole";
        EXPECT_TRUE(log.ContainsText("\"" + file_.string() + "\" is unreadable: " + c.problem))
            << "expected the file and \"" << c.problem << "\", got\n"
            << log.Dump().substr(0, 400);
    }
    // The position is cut off because an entry read on its own counts bytes from the start of its
    // value, not of the file. "not valid JSON at byte 20" becomes "not valid JSON"; a problem
    // without " at " stays whole.
    const std::string what = c.problem.substr(0, c.problem.find(" at "));
    EXPECT_TRUE(log.ContainsText(what)) << "expected \"" << what << "\" logged, got\n" << log.Dump().substr(0, 400);
}

// gtest puts this name into the test's name, so each entry needs a unique one made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Unparsable, UnparsableStoreTest, ::testing::ValuesIn(lf::test::UnparsableTexts()),
                         [](const auto& info) { return info.param.name; });

TEST_F(PrefStoreTest, EachBadEntryIsKeptAsideUnderItsOwnKeyAndTheRestIsKept) {
    // The backslashes belong to the JSON text: this is the record as escaped inside a string, and
    // loading it gives plain quotes.
    const std::string record = R"({\"Gold\":900,\"ListUnlockSong\":[true,true]})";
    const std::string text = "{\n"
                             "  \"Volume\": {\"float\": 1e400},\n"
                             "  \"GameData\": {\"string\": \"" + record + "\"},\n"
                             "  \"Half\": {\"int\": 1.5},\n"
                             "  \"Big\": {\"int\": 2147483648},\n"
                             "  \"Kind\": {\"double\": 2},\n"
                             "  \"Bare\": 3,\n"
                             "  \"Both\": {\"int\": 1, \"float\": 2},\n"
                             "  \"Loud\": {\"float\": \"max\"},\n"
                             "  \"Typo\": {\"int\": tru},\n"
                             "  \"Empty\": ,\n"
                             "  \"Deep\": " + lf::test::NestedArrays(70) + ",\n"
                             "  \"Runs\": {\"int\": 3},\n"
                             "  \"Runs.unreadable\": {\"string\": \"kept by an earlier run\"}\n"
                             "}\n";
    struct Bad {
        std::string key, kept, text, problem;
        int line;
    };
    // Byte positions count within the entry's own text: in {"int": tru} the brace that cuts the
    // word short is byte 12. 2147483648 is one more than the largest 32-bit int, and 70 nested
    // arrays go past the limit of 64.
    const Bad bad[] = {
        {"Volume", "Volume.unreadable", R"({"float": 1e400})", "the number 1e400 at /float (byte 11) is too large to read", 2},
        {"Half", "Half.unreadable", R"({"int": 1.5})", "expected a whole number, got 1.5", 4},
        {"Big", "Big.unreadable", R"({"int": 2147483648})",
         "expected a whole number from -2147483648 to 2147483647, got 2147483648", 5},
        {"Kind", "Kind.unreadable", R"({"double": 2})", R"(unknown type "double" (expected "string", "int" or "float"))", 6},
        {"Bare", "Bare.unreadable", "3", R"(expected an object with one member "string", "int" or "float", got 3)", 7},
        {"Both", "Both.unreadable", R"({"int": 1, "float": 2})",
         R"(expected an object with one member "string", "int" or "float", got {"int":1,"float":2})", 8},
        {"Loud", "Loud.unreadable", R"({"float": "max"})", R"(expected a number, "NaN", "Infinity" or "-Infinity", got "max")", 9},
        {"Typo", "Typo.unreadable", R"({"int": tru})", "not valid JSON at byte 12", 10},
        {"Empty", "Empty.unreadable", "", "not valid JSON at byte 1", 11},
        {"Deep", "Deep.unreadable", lf::test::NestedArrays(70), "nested deeper than 64 levels", 12},
    };
    fs::create_directories(dir_);
    WriteText(file_, text);
    lf::LogCapture log;
    auto store = lf::PrefStore::Open(dir_);
    EXPECT_EQ(store.GetString("GameData"), R"({"Gold":900,"ListUnlockSong":[true,true]})")
        << "expected the record kept beside the bad entries";
    EXPECT_EQ(store.GetInt("Runs"), 3);
    EXPECT_EQ(store.GetString("Runs.unreadable"), "kept by an earlier run");
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.key);
        EXPECT_FALSE(store.HasKey(b.key)) << "expected the bad entry left out (there is no backup)";
        // The fallback "(none)" tells a missing key from the Empty entry, whose kept text really
        // is empty.
        EXPECT_EQ(store.GetString(b.kept, "(none)"), b.text) << "expected its text kept under " << b.kept;
        const std::string line = "preference file \"" + file_.string() + "\": entry \"" + b.key + "\" (line " +
                                 std::to_string(b.line) + "): " + b.problem;
        EXPECT_TRUE(log.ContainsText(line)) << "expected \"" << line << "\", got\n" << log.Dump().substr(0, 3000);
    }
    EXPECT_EQ(log.Count(lf::LogLevel::Error), std::size(bad)) << "expected one line per bad entry, got\n" << log.Dump();
    EXPECT_FALSE(fs::exists(dir_ / "prefs.json.unreadable")) << "expected no copy of the whole file";
    EXPECT_EQ(ReadText(file_), text) << "expected the file itself untouched until Save";

    // Opened again before any save: the same texts are not kept twice.
    EXPECT_EQ(lf::PrefStore::Open(dir_).Keys(), store.Keys());

    // Until now the bad entries were still in the file. The save writes the store's own keys, so
    // their texts go to disk as ordinary strings and the next load has nothing left to set aside.
    ASSERT_TRUE(store.Save());
    auto again = lf::PrefStore::Open(dir_);
    EXPECT_EQ(again.Keys(), store.Keys()) << "expected the kept texts saved with the store";
    // Now a string value, so its 70 brackets no longer count as nesting when the file is read.
    EXPECT_EQ(again.GetString("Deep.unreadable"), lf::test::NestedArrays(70));
}

TEST_F(PrefStoreTest, AnEntryKeptAsideNeverTakesTheNameOfAnotherValue) {
    fs::create_directories(dir_);
    // The bad entry comes first and the names it might take come after it, so a free name has to
    // be sought among all the file's keys, not just those already read. The first two are taken,
    // one of them by an int, which leaves .3.
    WriteText(file_, R"({"Gold": {"int": 1e400}, "Gold.unreadable": {"int": 7}, "Gold.unreadable.2": {"string": "x"}})");
    auto store = lf::PrefStore::Open(dir_);
    EXPECT_EQ(store.GetInt("Gold.unreadable"), 7);
    EXPECT_EQ(store.GetString("Gold.unreadable.2"), "x");
    EXPECT_EQ(store.GetString("Gold.unreadable.3"), R"({"int": 1e400})");
}

TEST_F(PrefStoreTest, AKeptEntryThatIsNotUtf8KeepsTheWholeFileToo) {
    // A string stored is written as UTF-8: the bytes that are not cannot survive in it.
    const std::string text = "{\"Name\": {\"string\": \"caf\xE9\"}, \"Runs\": {\"int\": 3}}";
    // The byte E9 would have to be followed by continuation bytes in UTF-8, but a quote comes
    // next, so the Name entry cannot be read as text.
    fs::create_directories(dir_);
    WriteText(file_, text);
    lf::LogCapture log;
    auto store = lf::PrefStore::Open(dir_);
    EXPECT_EQ(store.GetInt("Runs"), 3);
    // Only the key is checked, not its text, since the exact bytes are kept in the copy of the
    // whole file instead.
    EXPECT_TRUE(store.HasKey("Name.unreadable"));
    EXPECT_EQ(ReadText(dir_ / "prefs.json.unreadable"), text) << "expected the whole file kept byte for byte";
    EXPECT_TRUE(log.ContainsText("not valid UTF-8; the whole file is kept as")) << log.Dump();
}

// Every name in `dir` with what it is, to see that nothing was moved or written.
std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::error_code ec;
        // symlink_status looks at the link itself, so a link swapped for its target, or the
        // reverse, changes the listing.
        auto type = fs::symlink_status(entry.path(), ec).type();
        std::string what = entry.path().filename().string() + " " + std::to_string(static_cast<int>(type));
        // Only regular files have a size to compare; file_size without an error_code throws for a
        // folder.
        if (type == fs::file_type::regular) what += " " + std::to_string(fs::file_size(entry.path()));
        out.push_back(what);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Runs the test below once for each kind of file that cannot be opened as a store.
class UnopenableStoreTest : public PrefStoreTest, public ::testing::WithParamInterface<lf::test::UnopenableFile> {};

TEST_P(UnopenableStoreTest, IsRefusedAndLeftAsItIs) {
    const auto& c = GetParam();
    fs::create_directories(dir_);
    // The maker is given the store's size limit along with the path. It returns false for a kind
    // this system or user cannot create, and the test is then skipped instead of failed.
    if (!c.make(file_, lf::read_limits::kStoreBytes)) GTEST_SKIP() << c.name << " cannot be made here";
    // Taken before Open, so the comparison at the end covers both opening and the refused save.
    const auto before = Listing(dir_);
    auto store = lf::PrefStore::Open(dir_);
    const std::string& why = store.OpenError();
    EXPECT_EQ(why.rfind("cannot read \"" + file_.string() + "\": ", 0), 0u) << "expected the file named, got " << why;
    EXPECT_NE(why.find(c.reason), std::string::npos) << "expected \"" << c.reason << "\", got " << why;
    EXPECT_TRUE(store.Keys().empty());

    lf::LogCapture log;
    // The setter still works in memory after a failed open; it is Save that refuses, which
    // protects a file whose contents were never read.
    store.SetInt("Runs", 1);
    std::string error;
    EXPECT_FALSE(store.Save(&error)) << "expected a store that could not be opened never to save";
    EXPECT_EQ(error.rfind("not saving over \"" + file_.string() + "\"", 0), 0u) << "got " << error;
    EXPECT_EQ(Listing(dir_), before) << "expected nothing moved, written or set aside";
}

// As above, the entry's name becomes part of the test's name and has to be unique in the list.
INSTANTIATE_TEST_SUITE_P(Unopenable, UnopenableStoreTest, ::testing::ValuesIn(lf::test::UnopenableFiles()),
                         [](const auto& info) { return info.param.name; });

TEST_F(PrefStoreTest, AFolderThatCannotBeMadeIsAnOpenError) {
    fs::create_directories(root_);
    // The file takes the place of the parent of dir_, so creating the folder fails one level up
    // while the message still names the folder asked for.
    WriteText(root_ / "data", "a file where the folder should be");
    auto store = lf::PrefStore::Open(dir_);
    EXPECT_EQ(store.OpenError().rfind("cannot create the preference folder \"" + dir_.string() + "\"", 0), 0u)
        << "got " << store.OpenError();
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadText(root_ / "data"), "a file where the folder should be");
}

TEST_F(PrefStoreTest, AReadableStoreHasNoOpenError) {
    EXPECT_EQ(lf::PrefStore::Open(dir_).OpenError(), "") << "expected none on a first run";
    SaveGoodFile();
    EXPECT_EQ(lf::PrefStore::Open(dir_).OpenError(), "");
    // Damaged text counts as a file that was opened: it is moved aside and the store stays usable.
    // OpenError is for files and folders that could not be opened at all.
    WriteText(file_, "not JSON");
    EXPECT_EQ(lf::PrefStore::Open(dir_).OpenError(), "") << "expected bad text set aside, not refused";
}

TEST_F(PrefStoreTest, AStoreThatWasNotOpenedCannotSave) {
    lf::LogCapture log;
    lf::PrefStore store;
    // A store without a folder takes values like any other, so the mistake comes to light only at
    // Save.
    store.SetInt("Runs", 1);
    std::string error;
    EXPECT_FALSE(store.Save(&error));
    EXPECT_EQ(error, "the preference store was not opened on a folder");
}

TEST(PrefStoreDataDir, FollowsXdgDataHomeThenHome) {
    // The value is copied because the pointer from getenv may no longer be good after a setenv.
    // The optional keeps an unset variable apart from one set to an empty string.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto xdg = saved("XDG_DATA_HOME");
    const auto home = saved("HOME");

    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    // Both variables are set here, so this shows that XDG_DATA_HOME goes before HOME and that the
    // store adds its own folder name.
    EXPECT_EQ(lf::PrefStore::DefaultDataDir(), fs::path("/data/xdg/lanefall"));
    ::setenv("XDG_DATA_HOME", "relative/dir", 1);  // not allowed by the convention: ignored
    EXPECT_EQ(lf::PrefStore::DefaultDataDir(), fs::path("/home/player/.local/share/lanefall"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(lf::PrefStore::DefaultDataDir(), fs::path("/home/player/.local/share/lanefall"));

    // A variable that was unset before is removed again, not left behind with an empty value.
    auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    };
    // The environment belongs to the whole process, so later tests would otherwise see the made-up
    // paths. The checks above are EXPECTs, which do not end the test, so this point is reached
    // even when one of them fails.
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

}  // namespace
