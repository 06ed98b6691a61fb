// The key-value preference store: strings, whole numbers and floats by key, kept in memory
// and written to prefs.json in the data folder only by an explicit, atomic Save.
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
    // (.2, .3, ... when that name is taken), so that nothing in it is lost; see Load. A file
    // that cannot be opened at all (see OpenError) is left alone.
    static PrefStore Open(const std::filesystem::path& dir);
    // $XDG_DATA_HOME/lanefall, else $HOME/.local/share/lanefall.
    static std::filesystem::path DefaultDataDir();

    static constexpr std::string_view kFileName = "prefs.json";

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
    // one. True once the new file is in place (a folder that cannot be flushed after that is
    // only a logged warning). On failure the file is untouched, the reason (path and system
    // error) is logged and put in `error`, and false is returned.
    bool Save(std::string* error = nullptr);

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
    // and the store starts empty; a store with bad entries keeps the good ones and leaves a
    // copy of the whole file aside. When the file can neither be read nor kept aside, Save
    // refuses to write over it.
    void Load();
    void Block(std::string reason);
    // Takes the lock of the store's folder and clears what interrupted saves left there. False
    // (and Save blocked) when the folder cannot be locked.
    bool TakeFolder(const std::filesystem::path& dir);

    FolderLock lock_;
    std::filesystem::path file_;
    PrefMap values_;
    std::string saveBlocked_;  // why Save must not write over the file; empty when it may
    std::string openError_;
};

}  // namespace lf
