// The store's backup and its saves that fail: each save keeps the file it replaces as
// prefs.json.bak; a damaged store (cut short at any byte, or filled with garbage) is kept aside
// and the last complete one is read from the backup; a save that fails (a full disk, given by
// the store's fault) leaves both files as they were and says why in a few words until a save
// succeeds.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/prefs/pref_store.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, which the byte-for-byte comparisons rely on. A file
// that cannot be opened gives an empty string, just as an empty file does.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Truncating matters when a shorter text replaces a longer one: no tail of the old text is left.
// The stream closes on return, so the store opened next sees the whole text.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Every name in `dir`, sorted.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no set order, so they are sorted before being compared
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

class PrefBackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lf-backup-XXXXXX").string();
        // mkdtemp replaces the X's inside the buffer it is given, so `pattern` holds the real
        // folder name only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "prefs.json";
        backup_ = dir_ / "prefs.json.bak";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Two saves: the record with `oldGold`, then with `newGold` (and a key of its own).
    void SaveTwice(int oldGold, int newGold) {
        // The first save writes prefs.json and the second turns that file into the backup.
        // SaveTwice(300, 750) thus leaves 750 and Runs in prefs.json, and 300 without Runs in
        // prefs.json.bak, which lets a test tell where a value was read from.
        auto store = lf::PrefStore::Open(dir_);
        store.SetString("GameData", Record(oldGold));
        ASSERT_TRUE(store.Save());
        store.SetString("GameData", Record(newGold));
        store.SetInt("Runs", 2);
        ASSERT_TRUE(store.Save());
    }
    static std::string Record(int gold) {
        return "{\"Gold\":" + std::to_string(gold) + ",\"ListUnlockSong\":[true,false,true]}";
    }

    fs::path dir_, file_, backup_;
};

TEST_F(PrefBackupTest, EachSaveKeepsTheFileItReplaces) {
    auto store = lf::PrefStore::Open(dir_);
    store.SetInt("Runs", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(backup_)) << "expected no backup after the first save: there was nothing to keep";
    std::vector<std::string> files;
    for (int run = 2; run <= 4; ++run) {
        // Read before the save, because the save replaces this very text and the backup must equal
        // it.
        files.push_back(ReadText(file_));
        store.SetInt("Runs", run);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(ReadText(backup_), files.back()) << "save " << run << ": expected the file it replaced as the backup";
    }
    EXPECT_EQ(ReadText(file_), "{\n  \"Runs\": {\"int\": 4}\n}\n");
    EXPECT_EQ(Names(dir_), (std::vector<std::string>{"prefs.json", "prefs.json.bak", "prefs.lock"}))
        << "expected no temporary left beside them";
}

// A store cut short at every byte, and filled with what a torn write leaves: its record is read
// from the backup, and the damaged file is kept aside byte for byte.
TEST_F(PrefBackupTest, ADamagedStoreIsKeptAsideAndTheBackupIsRead) {
    SaveTwice(300, 750);
    const std::string whole = ReadText(file_);
    const std::string previous = ReadText(backup_);
    std::vector<std::pair<std::string, std::string>> damaged;  // name, text
    // The cuts run from 0, an empty file, to size - 1, which lacks only the final newline.
    for (size_t cut = 0; cut < whole.size(); ++cut) damaged.emplace_back("cut at byte " + std::to_string(cut), whole.substr(0, cut));
    // A fixed seed gives the same noise in every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(whole.size(), '\0');
    for (char& c : noise) c = static_cast<char>(random());
    damaged.emplace_back("zeros", std::string(whole.size(), '\0'));
    damaged.emplace_back("random bytes", noise);
    // The second part is sized by subtraction, so the length stays that of the whole file for odd
    // sizes too: 101 bytes give 50 kept and 51 zeros.
    damaged.emplace_back("its second half zeros", whole.substr(0, whole.size() / 2) + std::string(whole.size() - whole.size() / 2, '\0'));

    size_t fromBackup = 0;
    for (const auto& [name, text] : damaged) {
        SCOPED_TRACE(name);
        WriteText(file_, text);
        lf::LogCapture log;
        auto store = lf::PrefStore::Open(dir_);
        // The only cut that is still a whole store is the last line's end of line.
        const bool stillWhole = text + "\n" == whole;
        const std::string expected = stillWhole ? Record(750) : Record(300);
        ASSERT_EQ(store.GetString("GameData", "(none)"), expected)
            << "expected the " << (stillWhole ? "file's" : "backup's") << " record, got\n" << log.Dump();
        // Nothing was set aside for this text, so the checks on the aside copy below do not apply
        // to it.
        if (stillWhole) {
            fs::remove(file_);
            continue;
        }
        ++fromBackup;
        // Runs was saved only with the newer record, so finding it here would mean that part of
        // the damaged file was used.
        EXPECT_FALSE(store.HasKey("Runs")) << "expected nothing of the damaged file mixed in";
        EXPECT_EQ(ReadText(dir_ / "prefs.json.unreadable"), text) << "expected the damaged file kept aside";
        EXPECT_EQ(ReadText(backup_), previous) << "expected the backup left as it was";
        ASSERT_EQ(log.Count(lf::LogLevel::Error), 1u) << log.Dump();
        EXPECT_TRUE(log.ContainsText("is read from its backup \"" + backup_.string() + "\"")) << log.Dump();
        // The name must be free again for the next text, or its copy would go under a numbered
        // name and the check above would read the wrong file.
        fs::remove(dir_ / "prefs.json.unreadable");
    }
    EXPECT_EQ(fromBackup, damaged.size() - 1);
}

TEST_F(PrefBackupTest, AfterARecoveryTheNextSavesKeepTheBackupUntilTheStoreIsWholeAgain) {
    SaveTwice(300, 750);
    const std::string previous = ReadText(backup_);
    // The text stops inside the entry's type name, so no entry is complete and the record can come
    // only from the backup.
    WriteText(file_, "{\"GameData\": {\"str");
    auto store = lf::PrefStore::Open(dir_);
    ASSERT_EQ(store.GetString("GameData"), Record(300));
    // Until the store saves again, a new start reads the backup too.
    {
        lf::LogCapture log;
        // This second store opens the folder while the first is still alive. The first has already
        // moved the damaged file aside, so the log speaks of a missing file and not of an
        // unreadable one.
        EXPECT_EQ(lf::PrefStore::Open(dir_).GetString("GameData"), Record(300));
        EXPECT_TRUE(log.ContainsText("is missing; the store is read from its backup")) << log.Dump();
    }
    store.SetString("GameData", Record(310));
    ASSERT_TRUE(store.Save());
    // There was no prefs.json for this save to replace, so the backup still holds 300. The next
    // save replaces the file with 310, and that becomes the backup.
    EXPECT_EQ(ReadText(backup_), previous) << "expected the first save after the recovery to keep the backup";
    store.SetString("GameData", Record(320));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(lf::PrefStore::Open(dir_).GetString("GameData"), Record(320));
    EXPECT_NE(ReadText(backup_).find("310"), std::string::npos) << "expected the backup to move on once the store is whole";
}

TEST_F(PrefBackupTest, AnEntryThatCannotBeReadTakesTheBackupsValue) {
    SaveTwice(300, 750);
    // 1e400 is beyond the range of a double, so only the GameData entry fails while the text
    // around it still reads. The entry stands on the text's second line, the number the log gives.
    WriteText(file_, "{\n  \"GameData\": {\"string\": 1e400},\n  \"Runs\": {\"int\": 5}\n}\n");
    lf::LogCapture log;
    auto store = lf::PrefStore::Open(dir_);
    EXPECT_EQ(store.GetString("GameData"), Record(300)) << "expected the backup's record";
    EXPECT_EQ(store.GetInt("Runs"), 5) << "expected the file's good entry, not the backup's";
    // The text of the bad entry is kept under a key of its own, even though GameData itself got a
    // value from the backup.
    EXPECT_EQ(store.GetString("GameData.unreadable"), R"({"string": 1e400})");
    EXPECT_TRUE(log.ContainsText("entry \"GameData\" (line 2)") &&
                log.ContainsText("the key takes its value from the backup \"" + backup_.string() + "\""))
        << log.Dump();
}

TEST_F(PrefBackupTest, AStoreAndBackupBothDamagedAreBothKeptAside) {
    SaveTwice(300, 750);
    WriteText(file_, "{\"Game");
    WriteText(backup_, "[1, 2");
    lf::LogCapture log;
    auto store = lf::PrefStore::Open(dir_);
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_EQ(ReadText(dir_ / "prefs.json.unreadable"), "{\"Game");
    EXPECT_EQ(ReadText(dir_ / "prefs.json.bak.unreadable"), "[1, 2");
    ASSERT_EQ(log.Count(lf::LogLevel::Error), 1u) << log.Dump();
    // One error line tells the whole story, so each part is looked for in the same line.
    const std::string line = log.Lines()[0].text;
    for (const std::string part : {"is unreadable too", "the backup was moved to", "the store starts empty"})
        EXPECT_NE(line.find(part), std::string::npos) << "expected \"" << part << "\" in " << line;
}

TEST_F(PrefBackupTest, AFailedSaveLeavesBothFilesAndSaysWhyUntilASaveSucceeds) {
    // Each fault is an errno value. Several may share the player's words, as ENOSPC and EDQUOT do,
    // while the full message keeps the system's own.
    struct Case {
        int fault;
        const char* system;  // the system's words in the full message
        const char* reason;  // the few words for the player
    } cases[] = {
        {ENOSPC, "No space left on device", "disk full"},
        {EDQUOT, "Disk quota exceeded", "disk full"},
        {EROFS, "Read-only file system", "storage is read-only"},
        {EACCES, "Permission denied", "no permission to write"},
        {EIO, "Input/output error", "storage error"},
        {ENAMETOOLONG, "File name too long", "file name too long"},
    };
    SaveTwice(300, 750);
    const std::string file = ReadText(file_), backup = ReadText(backup_);
    auto store = lf::PrefStore::Open(dir_);
    EXPECT_EQ(store.UnsavedReason(), "") << "expected nothing unsaved before a save";
    // This change stays in memory through every failed save below, so the save that succeeds at
    // the end can still write it.
    store.SetString("GameData", Record(999));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The fault stays set until it is replaced or cleared with 0, so each case overrides the
        // one before.
        store.SetSaveFault(c.fault);
        lf::LogCapture log;
        std::string error;
        const uint64_t attempts = store.SaveAttempts();
        EXPECT_FALSE(store.Save(&error));
        EXPECT_EQ(store.SaveAttempts(), attempts + 1);
        // Only the start of the temporary's name is compared, because its ending differs from save
        // to save.
        EXPECT_NE(error.find("cannot write \"" + (dir_ / "prefs.json.tmp.").string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.system), std::string::npos) << "expected the system's reason, got " << error;
        EXPECT_EQ(store.UnsavedReason(), c.reason);
        EXPECT_TRUE(log.Contains("preferences not saved: " + error, lf::LogLevel::Error)) << log.Dump();
        EXPECT_EQ(ReadText(file_), file) << "expected the file untouched";
        EXPECT_EQ(ReadText(backup_), backup) << "expected the backup untouched";
        EXPECT_EQ(Names(dir_), (std::vector<std::string>{"prefs.json", "prefs.json.bak", "prefs.lock"}));
    }
    store.SetSaveFault(0);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.UnsavedReason(), "") << "expected a save that succeeds to clear the reason";
    EXPECT_EQ(lf::PrefStore::Open(dir_).GetString("GameData"), Record(999));
    // The six failed attempts left no trace here: the backup goes from the 300 record straight to
    // the 750 one.
    EXPECT_EQ(ReadText(backup_), file) << "expected the backup to be the file before the save that succeeded";
}

TEST_F(PrefBackupTest, AStoreThatMayNotSaveSaysSoInAFewWords) {
    lf::PrefStore unopened;
    EXPECT_FALSE(unopened.Save());
    EXPECT_EQ(unopened.UnsavedReason(), "no data folder");

    fs::create_directories(dir_ / "prefs.json" / "inside");  // something the store cannot take the place of
    // Open still returns a store when it cannot read the file; the refusal shows when that store
    // is asked to save.
    auto refused = lf::PrefStore::Open(dir_);
    EXPECT_FALSE(refused.Save());
    EXPECT_EQ(refused.UnsavedReason(), "save file unreadable");
}

}  // namespace
