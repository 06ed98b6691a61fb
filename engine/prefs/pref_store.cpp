/*
 * Keeps typed values in a sorted in-memory map and carries them to and from one JSON file. Open
 * makes the folder, checks that the file can be read, takes the folder's lock and then loads; a
 * missing or unparsable file gives way to the backup. Steps that leave the disk in a state a save
 * could harm record a reason in `saveBlocked_`, which Save checks before it writes. Setters and
 * deletes change the map alone, so their effect reaches the disk only through Save.
 */
#include "engine/prefs/pref_store.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/io/file_reader.h"
#include "engine/io/read_limits.h"
#include "engine/json/json_codec.h"
#include "engine/log/log.h"
#include "engine/prefs/durable_file.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

// An unset variable comes back as a null pointer, which a std::string must not be built from;
// callers see unset and empty alike.
std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Null both when the key is absent and when it holds another type, which is why the getters give
// their fallback in either case. The pointer leads into the map's own value.
template <class T>
const T* Find(const PrefMap& values, std::string_view key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

// Looks up with the view first, so a std::string key is built only for a new entry. Assigning to
// the variant also changes its type: putting the int 3 over the string "a" leaves an int.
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
    // Set before anything can fail, so that a blocked store still knows its file and Save can name
    // it; an empty `file_` means the store was never opened on a folder.
    store.file_ = dir / kFileName;
    std::error_code ec;
    // A folder that already exists is not an error here: `ec` stays clear.
    fs::create_directories(dir, ec);
    if (ec) {
        store.openError_ = "cannot create the preference folder " + Quoted(dir) + ": " + ec.message();
        store.Block(store.openError_, "no data folder");
        return store;
    }
    // A store file that cannot be opened is left exactly as it is: not even the lock is made.
    if (std::string refused = CheckOpenable(dir); !refused.empty()) {
        store.openError_ = refused;
        store.Block("the file could not be read when the store was opened (" + refused + ")", "save file unreadable");
        return store;
    }
    // Load must not run without the lock: besides reading the folder it clears `saveBlocked_`,
    // which would undo the block TakeFolder has just set.
    if (store.TakeFolder(dir)) store.Load();
    return store;
}

bool PrefStore::TakeFolder(const fs::path& dir) {
    std::string error;
    if (!FolderLock::Acquire(dir, lock_, error)) {
        Log::Error("preferences not loaded: " + error + "; the store starts empty and will not be saved");
        Block(error, "data folder in use");
        return false;
    }
    // Held by this process alone now: any temporary here is one that no save will finish.
    std::vector<fs::path> removed;
    std::vector<std::string> problems;
    DurableFile::RemoveLeftoverTemporaries(file_, removed, problems);
    for (const fs::path& path : removed) Log::Info("removed " + Quoted(path) + ", left by an interrupted save");
    // A temporary that could not be removed is only reported; the store still loads and may save.
    for (const std::string& problem : problems) Log::Warning(problem);
    return true;
}

fs::path PrefStore::DefaultDataDir() {
    // Relative values are not allowed for XDG_DATA_HOME and are ignored.
    fs::path xdg = EnvOrEmpty("XDG_DATA_HOME");
    // An unset variable makes an empty path, which is not absolute, so it falls through to HOME
    // like a relative one. For example "/data" gives /data/lanefall, while "data" is passed over.
    if (xdg.is_absolute()) return xdg / "lanefall";
    fs::path home = EnvOrEmpty("HOME");
    if (home.empty()) {
        // Without HOME the user database is asked. The entry belongs to the C library, so the
        // folder name is copied into `home` at once.
        if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) home = user->pw_dir;
    }
    if (home.empty()) home = ".";
    return home / ".local" / "share" / "lanefall";
}

// Only a refused read counts as a failure. A missing file gives an empty result, so a first run
// passes. The text is dropped, and Load reads the file again under the same size limit.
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
    blockedShort_.clear();
    openError_.clear();
    std::string text;
    std::string error;
    switch (FileReader::Read(file_, read_limits::kStoreBytes, text, error)) {
        case FileReader::Status::Read:
            break;
        case FileReader::Status::Missing: {
            // A first run, or a file moved aside by a run that did not save since.
            std::vector<PrefFile::BadEntry> bad;
            std::string note;
            if (ReadBackup(values_, text, bad, note, true)) {
                Log::Warning("preference file " + Quoted(file_) + " is missing; the store is read from its backup " +
                             Quoted(BackupPath()));
                // `text` now holds the backup's contents, which the bad entries came from. The
                // backup is not consulted again for their values, since it is the very file that
                // failed to give them.
                KeepBadEntries(BackupPath(), text, bad, false);
            } else if (!note.empty()) {
                Log::Error("preference file " + Quoted(file_) + " is missing and " + note + "; the store starts empty");
            }
            return;
        }
        // Open has already checked for this, but the file can change between that check and this
        // read.
        case FileReader::Status::Refused:
            // Not a file the store can take the place of: left as it is, for the player to see to.
            openError_ = error;
            Block("the file could not be read when the store was opened (" + error + ")", "save file unreadable");
            return;
    }

    std::vector<PrefFile::BadEntry> bad;
    if (!PrefFile::Read(text, values_, bad, error)) {
        // Entries taken in before the failure must not remain: ReadBackup replaces the map only
        // when it succeeds, and otherwise the store has to start empty.
        values_.clear();
        fs::path aside;
        std::string asideError;
        std::string line = "preference file " + Quoted(file_) + " is unreadable: " + error;
        if (DurableFile::MoveAside(file_, text, aside, asideError)) {
            line += "; it was moved to " + Quoted(aside);
        } else {
            line += "; it could not be moved aside (" + asideError + "), so it will not be saved over";
            // The block does not stop the backup from being read below: the store then has values
            // for this run but cannot save them.
            Block("the unreadable file could not be moved aside (" + asideError + ")", "save file in the way");
        }
        // The file of the save before this one is whole (a save never writes over it in place).
        std::vector<PrefFile::BadEntry> backupBad;
        std::string note;
        std::string backupText;
        if (ReadBackup(values_, backupText, backupBad, note, true)) {
            Log::Error(line + "; the store is read from its backup " + Quoted(BackupPath()) + ", the file as it was one save before");
            KeepBadEntries(BackupPath(), backupText, backupBad, false);
        } else {
            Log::Error(line + (note.empty() ? "" : "; " + note) + "; the store starts empty");
        }
        return;
    }
    // The file as a whole is good, so only keys that were left without a value look to the backup.
    KeepBadEntries(file_, text, bad, true);
}

// A false return with an empty `note` means there is no backup, and with a filled one that it is
// of no use. Load relies on this to keep quiet on a first run, where neither file exists.
bool PrefStore::ReadBackup(PrefMap& out, std::string& text, std::vector<PrefFile::BadEntry>& bad, std::string& note,
                           bool setAside) {
    note.clear();
    const fs::path backup = BackupPath();
    std::string error;
    switch (FileReader::Read(backup, read_limits::kStoreBytes, text, error)) {
        case FileReader::Status::Read:
            break;
        case FileReader::Status::Missing:
            return false;
        case FileReader::Status::Refused:
            note = "its backup cannot be read either (" + error + ")";
            return false;
    }
    // Parsed into a local map, so that `out` is untouched by any false return.
    PrefMap values;
    if (!PrefFile::Read(text, values, bad, error)) {
        bad.clear();
        note = "its backup " + Quoted(backup) + " is unreadable too: " + error;
        fs::path aside;
        std::string asideError;
        // KeepBadEntries comes here just to look up single values and passes false, which leaves
        // the backup where it is.
        if (!setAside) return false;
        if (DurableFile::MoveAside(backup, text, aside, asideError)) {
            note += "; the backup was moved to " + Quoted(aside);
        } else {
            note += "; the backup could not be moved aside (" + asideError + ")";
        }
        return false;
    }
    out = std::move(values);
    return true;
}

namespace {

// Whether `text` can be stored as it is (a string value is written as UTF-8).
bool IsValidUtf8(std::string_view text) {
    // Json refuses to dump a string that is not valid UTF-8 and throws type_error, so the attempt
    // itself is the test and its output is discarded.
    try {
        (void)Json(std::string(text)).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

}  // namespace

void PrefStore::KeepBadEntries(const fs::path& file, std::string_view text, const std::vector<PrefFile::BadEntry>& bad,
                               bool fromBackup) {
    if (bad.empty()) return;
    std::optional<PrefMap> backup;  // read when the first key needs it
    bool copyWhole = false;
    for (const PrefFile::BadEntry& entry : bad) {
        // Under KEY.unreadable (.2, .3, ...), never over another value; the same text kept by an
        // earlier run that did not save since is not kept twice.
        std::string kept;
        // Stops at the first name that is free or already holds this same text. For a bad entry
        // "Gold" it tries Gold.unreadable; if that holds another text, or a number, it goes on to
        // Gold.unreadable.2.
        for (int n = 1;; ++n) {
            kept = entry.key + std::string(kUnreadableSuffix) + (n > 1 ? "." + std::to_string(n) : "");
            const std::string* earlier = FindString(kept);
            if (!HasKey(kept) || (earlier && *earlier == entry.text)) break;
        }
        SetString(kept, entry.text);
        if (!IsValidUtf8(entry.text)) copyWhole = true;
        std::string fate = "the key is left out";
        // A key that already has a value keeps it; the backup only fills gaps.
        if (fromBackup && !HasKey(entry.key)) {
            if (!backup) {
                backup.emplace();
                std::vector<PrefFile::BadEntry> ignored;
                std::string note, backupText;
                // A failed read leaves an engaged but empty map, so later entries find nothing in
                // it and do not read the backup again.
                if (!ReadBackup(*backup, backupText, ignored, note, false)) backup->clear();
            }
            if (auto it = backup->find(entry.key); it != backup->end()) {
                values_.insert_or_assign(entry.key, it->second);
                fate = "the key takes its value from the backup " + Quoted(BackupPath());
            }
        }
        Log::Error("preference file " + Quoted(file) + ": entry " + JsonGot(Json(entry.key)) + " (line " +
                   std::to_string(entry.line) + "): " + entry.problem + "; its text is kept under the key " +
                   JsonGot(Json(kept)) + " and " + fate);
    }
    if (!copyWhole) return;
    // A text that is not UTF-8 cannot be stored as it is: the whole file is kept beside the store.
    fs::path aside;
    std::string asideError;
    if (DurableFile::CopyAside(file, text, aside, asideError)) {
        Log::Error("preference file " + Quoted(file) + ": an entry kept aside is not valid UTF-8; the whole file is kept as " +
                   Quoted(aside));
    } else {
        Log::Error("preference file " + Quoted(file) + ": no copy of the file could be kept (" + asideError +
                   "), so it will not be saved over");
        // With no copy made, refusing to save is what keeps the original bytes on disk.
        Block("a copy of the file with bad entries could not be kept (" + asideError + ")", "save file in the way");
    }
}

// A non-empty `saveBlocked_` is itself the flag Save tests, so `reason` must not be empty. A later
// call replaces both texts together, so they describe the same cause.
void PrefStore::Block(std::string reason, std::string shortReason) {
    saveBlocked_ = std::move(reason);
    blockedShort_ = std::move(shortReason);
}

fs::path PrefStore::BackupPath() const {
    if (file_.empty()) return {};
    fs::path backup = file_;
    // Appends to the file name, where replacing the extension would give prefs.bak instead of
    // prefs.json.bak.
    backup += kBackupSuffix;
    return backup;
}

std::string PrefStore::ShortReason(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT: return "disk full";
        case EROFS: return "storage is read-only";
        case EACCES:
        case EPERM: return "no permission to write";
        case EIO: return "storage error";
        // Save starts its error number at 0, so this covers a failure for which no system error
        // was reported.
        case 0: return "cannot write";
        default: {
            std::string text = std::system_category().message(err);
            // Lower-cased to match the fixed phrases above. The cast matters because tolower is
            // undefined for negative char values.
            if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
            return text;
        }
    }
}

void PrefStore::SetString(std::string_view key, std::string_view value) { Put(values_, key, std::string(value)); }

// Returns a copy, so it stays valid when the store changes. A key that holds an empty string gives
// that, not the fallback.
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

// Erases through the iterator, since std::map cannot erase by a string_view before C++23. A
// missing key is no error.
void PrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

// Lifts no block on saving, and the file keeps its entries until the next Save that succeeds.
void PrefStore::DeleteAll() { values_.clear(); }

// The names are copies, so a caller may delete keys while walking the list.
std::vector<std::string> PrefStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

// `why` carries the outcome: each failing branch fills it, and an empty one at the end means the
// file was written. The long reason goes to the log and the caller, the short one to
// `unsavedReason_`.
bool PrefStore::Save(std::string* error) {
    // Counted before any check, so a refused save is noticed by watchers too.
    ++saveAttempts_;
    std::string why;
    std::string shortWhy;
    if (file_.empty()) {
        why = "the preference store was not opened on a folder";
        shortWhy = "no data folder";
    } else if (!saveBlocked_.empty()) {
        why = "not saving over " + Quoted(file_) + ": " + saveBlocked_;
        shortWhy = blockedShort_;
    } else {
        std::error_code ec;
        // `ec` is not looked at: if the folder is still missing, the write below fails and reports
        // that.
        fs::create_directories(file_.parent_path(), ec);  // the folder may have been removed since Open
        std::string warning;
        DurableFile::WriteOptions options;
        options.keepPreviousAs = BackupPath();
        options.failWritesWith = saveFault_;
        int failure = 0;
        if (!DurableFile::WriteAtomically(file_, PrefFile::Write(values_), why, warning, options, &failure)) {
            why = "cannot save " + Quoted(file_) + ": " + why;
            shortWhy = ShortReason(failure);
        } else if (!warning.empty()) {
            // The new file is in place by now, so a warning leaves `why` empty and the save counts
            // as a success.
            Log::Warning("preferences saved to " + Quoted(file_) + ": " + warning);
        }
    }
    if (why.empty()) {
        unsavedReason_.clear();
        return true;
    }
    unsavedReason_ = shortWhy;
    Log::Error("preferences not saved: " + why);
    if (error) *error = why;
    return false;
}

}  // namespace lf
