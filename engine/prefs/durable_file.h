// Whole-file reads and writes that survive a crash: a write goes to a temporary file that is
// flushed and renamed over the old one, and a file set aside never replaces another.
// Error messages name the path and the system's reason.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace lf {

class DurableFile {
public:
    // The whole file into `text`.
    static bool ReadAll(const std::filesystem::path& file, std::string& text, std::string& error);

    // Replaces `file` with `text`: writes `file`.tmp, flushes it to disk, renames it over
    // `file` and flushes the folder. On failure `file` is untouched and the temporary removed.
    static bool WriteAtomically(const std::filesystem::path& file, std::string_view text, std::string& error);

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
};

}  // namespace lf
