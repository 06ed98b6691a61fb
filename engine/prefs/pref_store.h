// The key-value preference store: strings, whole numbers and floats by key, kept in memory
// and written to prefs.json in the data folder only by an explicit, atomic Save, which keeps
// the file it replaces as prefs.json.bak. Read key by key: a value that cannot be read costs
// its own key only, and a file that is not a store at all gives way to that backup.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/folder_lock.h"
#include "engine/prefs/pref_file.h"

namespace lf {

class PrefStore {
public:
    // An empty store with no file: Save fails. Open gives a store on disk.
    PrefStore() = default;
    PrefStore(PrefStore&&) = default;
    PrefStore& operator=(PrefStore&&) = default;
    PrefStore(const PrefStore&) = delete;  // two stores saving one file would undo each other
    PrefStore& operator=(const PrefStore&) = delete;

    // The store of `dir`/prefs.json; the folder (and its parents) is created when missing.
    // The store holds the folder's lock while it lives, and removes the temporaries an
    // interrupted save left there; a folder locked by another process gives an empty store
    // that never saves (logged).
    // A file whose text is not a store is logged and set aside as prefs.json.unreadable
    // (.2, .3, ... when that name is taken), and the store is read from the backup; an entry
    // that cannot be read keeps its text under the key KEY.unreadable and takes the backup's
    // value when the backup has one. See Load. A file that cannot be opened at all (see
    // OpenError) is left alone.
    static PrefStore Open(const std::filesystem::path& dir);
    // $XDG_DATA_HOME/lanefall, else $HOME/.local/share/lanefall.
    static std::filesystem::path DefaultDataDir();

    static constexpr std::string_view kFileName = "prefs.json";
    // The file the last save replaced, beside the store: prefs.json.bak.
    static constexpr std::string_view kBackupSuffix = ".bak";
    // An entry that cannot be read is kept, as written, under its key with this after it.
    static constexpr std::string_view kUnreadableSuffix = ".unreadable";

    // A key holds one type at a time: setting another type replaces the value. A getter
    // of another type than the key holds gives the fallback.
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    // The string the key holds, without a copy, valid until the store next changes; null when it
    // holds none.
    const std::string* FindString(std::string_view key) const;
    void SetInt(std::string_view key, int32_t value);
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float fallback = 0) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Every key, sorted.
    std::vector<std::string> Keys() const;

    // Writes the whole store to its file, atomically: a crash leaves the old file or the new
    // one, and the old one is kept as the backup. True once the new file is in place (a folder
    // that cannot be flushed after that, or a backup that could not be kept, is only a logged
    // warning). On failure the file is untouched, the reason (path and system error) is logged
    // and put in `error`, and false is returned.
    bool Save(std::string* error = nullptr);

    // Why what the store holds is not on disk, in a few words a player can read ("disk full"):
    // set by a Save that failed, cleared by one that succeeded; empty before any Save.
    const std::string& UnsavedReason() const { return unsavedReason_; }
    // Save calls so far: a watcher compares it with the count it saw to notice a new outcome.
    uint64_t SaveAttempts() const { return saveAttempts_; }
    // From now on every Save fails as a write that meets the system error `err` would (ENOSPC:
    // a full disk), leaving the file as it is, until this is called with 0. For tests and the
    // driver.
    void SetSaveFault(int err) { saveFault_ = err; }
    int SaveFault() const { return saveFault_; }
    // A few words for a player about the system error of a failed write: "disk full", ...
    static std::string ShortReason(int err);

    // The file of the store's backup; empty for a store that was not opened.
    std::filesystem::path BackupPath() const;

    // The file Save writes; empty for a store that was not opened.
    const std::filesystem::path& FilePath() const { return file_; }

    // Why the store's file could not be opened: the folder cannot be made, or something is at
    // the file's name that cannot be read (a folder, a pipe or a device, a link to nothing, a
    // file without read permission or over the size limit). Nothing was moved or written, the
    // store is empty and Save refuses to write; the program should stop. Empty otherwise.
    const std::string& OpenError() const { return openError_; }
    // The same check made before anything is opened, locked or written: why the store file of
    // `dir` cannot be opened, or empty when it can (or there is none yet). Reads, writes nothing.
    static std::string CheckOpenable(const std::filesystem::path& dir);

private:
    // Replaces the contents with the file's. A file that is not a store at all is moved aside
    // and the store is read from the backup (or starts empty); so is a missing file with a
    // backup beside it. Each entry that cannot be read is kept under KEY.unreadable and takes
    // the backup's value. When the file can neither be read nor kept aside, Save refuses to
    // write over it.
    void Load();
    // The backup's entries into `out` (its text into `text`, its bad entries to `bad`); false
    // when there is none or it cannot be read, with `note` saying why (empty: there is none).
    // An unreadable backup is moved aside when `setAside` (so that no later save drops it).
    bool ReadBackup(PrefMap& out, std::string& text, std::vector<PrefFile::BadEntry>& bad, std::string& note,
                    bool setAside);
    // Keeps each bad entry of `file` (whose whole text is `text`) under KEY.unreadable; with
    // `fromBackup`, a key left without a value takes the backup's.
    void KeepBadEntries(const std::filesystem::path& file, std::string_view text,
                        const std::vector<PrefFile::BadEntry>& bad, bool fromBackup);
    void Block(std::string reason, std::string shortReason);
    // Takes the lock of the store's folder and clears what interrupted saves left there. False
    // (and Save blocked) when the folder cannot be locked.
    bool TakeFolder(const std::filesystem::path& dir);

    FolderLock lock_;
    std::filesystem::path file_;
    PrefMap values_;
    std::string saveBlocked_;  // why Save must not write over the file; empty when it may
    std::string blockedShort_;  // the same in a few words
    std::string openError_;
    std::string unsavedReason_;
    uint64_t saveAttempts_ = 0;
    int saveFault_ = 0;
};

}  // namespace lf
