// Whole-file reads and writes that survive a crash: a write goes to a temporary file of its own
// that is flushed and renamed over the old one, and a file set aside never replaces another.
// Error messages name the path and the system's reason.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

class DurableFile {
public:
    // The whole file into `text`.
    static bool ReadAll(const std::filesystem::path& file, std::string& text, std::string& error);

    struct WriteOptions {
        // When set, the file being replaced is kept under this name (replacing what was there),
        // a complete earlier version to fall back on should the new one be damaged later.
        std::filesystem::path keepPreviousAs;
        // When not 0, writing the new file fails with this system error (ENOSPC: as on a full
        // disk), after the temporary is made, as a real failure would: for tests.
        int failWritesWith = 0;
    };

    // Replaces `file` with `text`: writes a new temporary `file`.tmp.XXXXXX beside it (a name
    // no other writer uses), flushes it to disk, keeps the old file as options.keepPreviousAs
    // (a second name of it, or a copy where the system has no hard links), renames the
    // temporary over `file` and flushes the folder. True once the rename is done: a folder that
    // cannot be flushed after it, or an old file that could not be kept, only gives a `warning`.
    // On failure `file` is untouched, this write's temporary is removed, `error` says why and
    // `failure` (when given) receives the system error.
    static bool WriteAtomically(const std::filesystem::path& file, std::string_view text, std::string& error,
                                std::string& warning, const WriteOptions& options, int* failure = nullptr);
    static bool WriteAtomically(const std::filesystem::path& file, std::string_view text, std::string& error,
                                std::string& warning);

    // Removes the temporaries that writes of `file` left behind when the program died during
    // them: regular files named like the ones WriteAtomically makes, and the `file`.tmp of
    // earlier versions. Only safe while no other process writes `file` (hold its FolderLock).
    // The names removed go to `removed`; a temporary that cannot be removed gives a line in
    // `problems`.
    static void RemoveLeftoverTemporaries(const std::filesystem::path& file, std::vector<std::filesystem::path>& removed,
                                          std::vector<std::string>& problems);

    // Keeps the file under the first free name of `file`.unreadable, `file`.unreadable.2, .3, ...
    // Moving takes the file away from its name; copying writes `contents` (the file's text)
    // beside it and leaves the file in place (an earlier copy with the same text is used
    // instead of a new one). `aside` receives the name used.
    static bool MoveAside(const std::filesystem::path& file, std::string_view contents, std::filesystem::path& aside,
                          std::string& error);
    static bool CopyAside(const std::filesystem::path& file, std::string_view contents, std::filesystem::path& aside,
                          std::string& error);

    // "name", "name.2", "name.3", ... for attempt 1, 2, 3, ...
    static std::filesystem::path AsideName(const std::filesystem::path& file, int attempt);

    // The call that flushes an open folder to disk (fsync by default): tests put a failing one
    // in its place. Returns the one it replaces.
    using FolderSync = int (*)(int fd);
    static FolderSync ReplaceFolderSync(FolderSync sync);
};

}  // namespace lf
