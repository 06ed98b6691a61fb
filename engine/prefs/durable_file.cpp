#include "engine/prefs/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace lf {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxAsideAttempts = 10000;

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

std::string Reason(int err) { return std::system_category().message(err); }

fs::path FolderOf(const fs::path& file) {
    fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

bool WriteAll(int fd, std::string_view text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Writes a new file (never an existing one) and flushes it. Returns 0, or the errno of the
// failure with `error` set; a file that could not be completed is removed.
int CreateFlushed(const fs::path& path, std::string_view text, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        int err = errno;
        error = "cannot create " + Quoted(path) + ": " + Reason(err);
        return err;
    }
    int err = 0;
    if (!WriteAll(fd, text)) {
        err = errno;
        error = "cannot write " + Quoted(path) + ": " + Reason(err);
    } else if (::fsync(fd) != 0) {
        err = errno;
        error = "cannot flush " + Quoted(path) + " to disk: " + Reason(err);
    }
    if (::close(fd) != 0 && err == 0) {
        err = errno;
        error = "cannot write " + Quoted(path) + ": " + Reason(err);
    }
    if (err != 0) ::unlink(path.c_str());
    return err;
}

// Makes a rename or a new name in `folder` durable.
bool SyncFolder(const fs::path& folder, std::string& error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the folder " + Quoted(folder) + " to flush it: " + Reason(errno);
        return false;
    }
    bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;  // some file systems cannot flush folders
    if (!ok) error = "cannot flush the folder " + Quoted(folder) + " to disk: " + Reason(errno);
    ::close(fd);
    return ok;
}

}  // namespace

bool DurableFile::ReadAll(const fs::path& file, std::string& text, std::string& error) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + Quoted(file) + ": " + Reason(errno);
        return false;
    }
    text.clear();
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot read " + Quoted(file) + ": " + Reason(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

bool DurableFile::WriteAtomically(const fs::path& file, std::string_view text, std::string& error) {
    fs::path temporary = file;
    temporary += ".tmp";
    // A temporary left by a crash is stale: replace it.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
        error = "cannot remove the old " + Quoted(temporary) + ": " + Reason(errno);
        return false;
    }
    if (CreateFlushed(temporary, text, error) != 0) return false;
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        error = "cannot rename " + Quoted(temporary) + " to " + Quoted(file) + ": " + Reason(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return SyncFolder(FolderOf(file), error);
}

bool DurableFile::MoveAside(const fs::path& file, std::string_view contents, fs::path& aside, std::string& error) {
    bool useLink = true;
    bool placed = false;
    for (int attempt = 1; attempt <= kMaxAsideAttempts && !placed; ++attempt) {
        aside = AsideName(file, attempt);
        if (useLink) {
            // A second name for the same file: atomic, and it fails rather than replace a file.
            if (::link(file.c_str(), aside.c_str()) == 0) {
                placed = true;
                break;
            }
            if (errno == EEXIST) continue;
            useLink = false;  // no hard links here: write a copy under this name instead
        }
        int err = CreateFlushed(aside, contents, error);
        if (err == 0) placed = true;
        else if (err != EEXIST) return false;
    }
    if (!placed) {
        error = "cannot set " + Quoted(file) + " aside: every name up to " + Quoted(aside) + " is taken";
        return false;
    }
    if (::unlink(file.c_str()) != 0) {
        error = "kept a copy as " + Quoted(aside) + " but cannot remove " + Quoted(file) + ": " + Reason(errno);
        return false;
    }
    return SyncFolder(FolderOf(file), error);
}

bool DurableFile::CopyAside(const fs::path& file, std::string_view contents, fs::path& aside, std::string& error) {
    for (int attempt = 1; attempt <= kMaxAsideAttempts; ++attempt) {
        aside = AsideName(file, attempt);
        int err = CreateFlushed(aside, contents, error);
        if (err == 0) return SyncFolder(FolderOf(file), error);
        if (err != EEXIST) return false;
        // The same text kept by an earlier run that did not save since: one copy is enough.
        std::string earlier, ignored;
        if (ReadAll(aside, earlier, ignored) && earlier == contents) return true;
    }
    error = "cannot keep a copy of " + Quoted(file) + ": every name up to " + Quoted(aside) + " is taken";
    return false;
}

fs::path DurableFile::AsideName(const fs::path& file, int attempt) {
    fs::path name = file;
    name += ".unreadable";
    if (attempt > 1) name += "." + std::to_string(attempt);
    return name;
}

}  // namespace lf
