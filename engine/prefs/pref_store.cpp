#include "engine/prefs/pref_store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/io/file_reader.h"
#include "engine/io/read_limits.h"
#include "engine/log/log.h"
#include "engine/prefs/durable_file.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

template <class T>
const T* Find(const PrefMap& values, std::string_view key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

template <class T>
void Put(PrefMap& values, std::string_view key, T value) {
    auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

}  // namespace

PrefStore PrefStore::Open(const fs::path& dir) {
    PrefStore store;
    store.file_ = dir / kFileName;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        store.openError_ = "cannot create the preference folder " + Quoted(dir) + ": " + ec.message();
        store.Block(store.openError_);
        return store;
    }
    // A store file that cannot be opened is left exactly as it is: not even the lock is made.
    if (std::string refused = CheckOpenable(dir); !refused.empty()) {
        store.openError_ = refused;
        store.Block("the file could not be read when the store was opened (" + refused + ")");
        return store;
    }
    if (store.TakeFolder(dir)) store.Load();
    return store;
}

bool PrefStore::TakeFolder(const fs::path& dir) {
    std::string error;
    if (!FolderLock::Acquire(dir, lock_, error)) {
        Log::Error("preferences not loaded: " + error + "; the store starts empty and will not be saved");
        Block(error);
        return false;
    }
    // Held by this process alone now: any temporary here is one that no save will finish.
    std::vector<fs::path> removed;
    std::vector<std::string> problems;
    DurableFile::RemoveLeftoverTemporaries(file_, removed, problems);
    for (const fs::path& path : removed) Log::Info("removed " + Quoted(path) + ", left by an interrupted save");
    for (const std::string& problem : problems) Log::Warning(problem);
    return true;
}

fs::path PrefStore::DefaultDataDir() {
    // Relative values are not allowed for XDG_DATA_HOME and are ignored.
    fs::path xdg = EnvOrEmpty("XDG_DATA_HOME");
    if (xdg.is_absolute()) return xdg / "lanefall";
    fs::path home = EnvOrEmpty("HOME");
    if (home.empty()) {
        if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) home = user->pw_dir;
    }
    if (home.empty()) home = ".";
    return home / ".local" / "share" / "lanefall";
}

std::string PrefStore::CheckOpenable(const fs::path& dir) {
    std::string text;
    std::string error;
    if (FileReader::Read(dir / kFileName, read_limits::kStoreBytes, text, error) == FileReader::Status::Refused)
        return error;
    return {};
}

void PrefStore::Load() {
    values_.clear();
    saveBlocked_.clear();
    openError_.clear();
    std::string text;
    std::string error;
    switch (FileReader::Read(file_, read_limits::kStoreBytes, text, error)) {
        case FileReader::Status::Read:
            break;
        case FileReader::Status::Missing:
            return;  // first run
        case FileReader::Status::Refused:
            // Not a file the store can take the place of: left as it is, for the player to see to.
            openError_ = error;
            Block("the file could not be read when the store was opened (" + error + ")");
            return;
    }

    std::vector<std::string> badEntries;
    if (!PrefFile::Read(text, values_, badEntries, error)) {
        values_.clear();
        fs::path aside;
        std::string asideError;
        if (DurableFile::MoveAside(file_, text, aside, asideError)) {
            Log::Error("preference file " + Quoted(file_) + " is unreadable: " + error + "; it was moved to " +
                       Quoted(aside) + " and the store starts empty");
        } else {
            Log::Error("preference file " + Quoted(file_) + " is unreadable: " + error +
                       "; it could not be moved aside (" + asideError + "), so it will not be saved over");
            Block("the unreadable file could not be moved aside (" + asideError + ")");
        }
        return;
    }
    if (badEntries.empty()) return;

    for (const std::string& bad : badEntries) {
        Log::Error("preference file " + Quoted(file_) + ": " + bad + "; the entry is left out");
    }
    fs::path aside;
    std::string asideError;
    if (DurableFile::CopyAside(file_, text, aside, asideError)) {
        Log::Error("preference file " + Quoted(file_) + ": " + std::to_string(badEntries.size()) +
                   " bad entries left out; the whole file is kept as " + Quoted(aside));
    } else {
        Log::Error("preference file " + Quoted(file_) + ": no copy of the file could be kept (" + asideError +
                   "), so it will not be saved over");
        Block("a copy of the file with bad entries could not be kept (" + asideError + ")");
    }
}

void PrefStore::Block(std::string reason) { saveBlocked_ = std::move(reason); }

void PrefStore::SetString(std::string_view key, std::string_view value) { Put(values_, key, std::string(value)); }

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto* value = Find<std::string>(values_, key);
    return value ? *value : std::string(fallback);
}

const std::string* PrefStore::FindString(std::string_view key) const { return Find<std::string>(values_, key); }

void PrefStore::SetInt(std::string_view key, int32_t value) { Put(values_, key, value); }

int32_t PrefStore::GetInt(std::string_view key, int32_t fallback) const {
    const auto* value = Find<int32_t>(values_, key);
    return value ? *value : fallback;
}

void PrefStore::SetFloat(std::string_view key, float value) { Put(values_, key, value); }

float PrefStore::GetFloat(std::string_view key, float fallback) const {
    const auto* value = Find<float>(values_, key);
    return value ? *value : fallback;
}

bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void PrefStore::DeleteAll() { values_.clear(); }

std::vector<std::string> PrefStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

bool PrefStore::Save(std::string* error) {
    std::string why;
    if (file_.empty()) {
        why = "the preference store was not opened on a folder";
    } else if (!saveBlocked_.empty()) {
        why = "not saving over " + Quoted(file_) + ": " + saveBlocked_;
    } else {
        std::error_code ec;
        fs::create_directories(file_.parent_path(), ec);  // the folder may have been removed since Open
        std::string warning;
        if (!DurableFile::WriteAtomically(file_, PrefFile::Write(values_), why, warning)) {
            why = "cannot save " + Quoted(file_) + ": " + why;
        } else if (!warning.empty()) {
            Log::Warning("preferences saved to " + Quoted(file_) + ": " + warning);
        }
    }
    if (why.empty()) return true;
    Log::Error("preferences not saved: " + why);
    if (error) *error = why;
    return false;
}

}  // namespace lf
