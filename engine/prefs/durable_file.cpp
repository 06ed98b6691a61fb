#include "engine/prefs/durable_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "engine/log/log.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxAsideAttempts = 10000;
constexpr int kMaxTemporaryAttempts = 100;

// The temporaries of "prefs.json" are "prefs.json.tmp.XXXXXX", X from this alphabet.
constexpr std::string_view kTemporaryInfix = ".tmp.";
constexpr std::string_view kTemporaryAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kTemporarySuffixLength = 6;
constexpr std::string_view kOldTemporarySuffix = ".tmp";  // the single temporary of earlier versions

std::atomic<DurableFile::FolderSync> gFolderSync{&::fsync};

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
// failure with `error` set; a file that could not be completed is removed. `failWith`, when not
// 0, is the error the write meets (a test's full disk).
int CreateFlushed(const fs::path& path, std::string_view text, std::string& error, int failWith = 0) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        int err = errno;
        error = "cannot create " + Quoted(path) + ": " + Reason(err);
        return err;
    }
    int err = 0;
    if (failWith != 0) {
        err = failWith;
        error = "cannot write " + Quoted(path) + ": " + Reason(err);
    } else if (!WriteAll(fd, text)) {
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

// Six characters that no other writer is likely to pick at the same moment (the name is
// created exclusively anyway). Drawn afresh from the system each time, so a forked process
// does not repeat its parent's names.
std::string RandomSuffix() {
    unsigned char bytes[kTemporarySuffixLength];
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        static std::atomic<uint64_t> counter{0};
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        uint64_t mix = static_cast<uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ull ^
                       static_cast<uint64_t>(now.tv_nsec) ^ (counter.fetch_add(1) << 40);
        for (auto& byte : bytes) {
            byte = static_cast<unsigned char>(mix);
            mix = (mix >> 8) | (mix << 56);
        }
    }
    std::string suffix;
    for (unsigned char byte : bytes) suffix += kTemporaryAlphabet[byte % kTemporaryAlphabet.size()];
    return suffix;
}

fs::path TemporaryName(const fs::path& file) {
    fs::path temporary = file;
    temporary += std::string(kTemporaryInfix) + RandomSuffix();
    return temporary;
}

// Creates a temporary of `file` under a name of its own, writes `text` to it and flushes it.
// Returns 0, or the errno of the failure with `error` set (and nothing left behind).
int CreateTemporary(const fs::path& file, std::string_view text, fs::path& temporary, std::string& error,
                    int failWith = 0) {
    for (int attempt = 0; attempt < kMaxTemporaryAttempts; ++attempt) {
        temporary = TemporaryName(file);
        int err = CreateFlushed(temporary, text, error, failWith);
        if (err != EEXIST) return err;
    }
    error = "cannot create a temporary file beside " + Quoted(file) + ": every name tried is taken";
    return EEXIST;
}

// Puts the file now at `file` (if any) under the name `keep`, replacing what is there: a second
// name of the same file, made under a temporary name and renamed into place, so that `keep` is
// always a whole file. Where the system has no hard links, a copy. False with `problem` set.
bool KeepPrevious(const fs::path& file, const fs::path& keep, std::string& problem) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;  // the first save: nothing to keep
        problem = "cannot look at " + Quoted(file) + ": " + Reason(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) return true;  // not a file of ours (the rename over it says what it is)
    fs::path temporary;
    int err = EEXIST;
    for (int attempt = 0; attempt < kMaxTemporaryAttempts && err == EEXIST; ++attempt) {
        temporary = TemporaryName(file);
        err = ::link(file.c_str(), temporary.c_str()) == 0 ? 0 : errno;
    }
    if (err == EEXIST) {
        problem = "cannot name a temporary beside " + Quoted(file) + ": every name tried is taken";
        return false;
    }
    if (err != 0) {
        std::string text;
        if (!DurableFile::ReadAll(file, text, problem)) return false;
        if (CreateTemporary(file, text, temporary, problem) != 0) return false;
    }
    if (::rename(temporary.c_str(), keep.c_str()) != 0) {
        problem = "cannot rename " + Quoted(temporary) + " to " + Quoted(keep) + ": " + Reason(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// Whether `name` is one of the temporaries WriteAtomically makes for a file named `fileName`.
bool IsTemporaryName(std::string_view name, std::string_view fileName) {
    if (name.size() != fileName.size() + kTemporaryInfix.size() + kTemporarySuffixLength) return false;
    if (name.substr(0, fileName.size()) != fileName) return false;
    if (name.substr(fileName.size(), kTemporaryInfix.size()) != kTemporaryInfix) return false;
    for (char c : name.substr(fileName.size() + kTemporaryInfix.size())) {
        if (kTemporaryAlphabet.find(c) == std::string_view::npos) return false;
    }
    return true;
}

// Makes a rename or a new name in `folder` durable.
bool SyncFolder(const fs::path& folder, std::string& error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the folder " + Quoted(folder) + " to flush it: " + Reason(errno);
        return false;
    }
    // Some file systems cannot flush folders (EINVAL, ENOTSUP): nothing more can be done there.
    bool ok = gFolderSync.load()(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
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

bool DurableFile::WriteAtomically(const fs::path& file, std::string_view text, std::string& error,
                                  std::string& warning, const WriteOptions& options, int* failure) {
    warning.clear();
    fs::path temporary;
    if (int err = CreateTemporary(file, text, temporary, error, options.failWritesWith); err != 0) {
        if (failure) *failure = err;
        return false;
    }
    std::string keepProblem;
    if (!options.keepPreviousAs.empty() && !KeepPrevious(file, options.keepPreviousAs, keepProblem)) {
        warning = "the previous file is not kept as " + Quoted(options.keepPreviousAs) + " (" + keepProblem +
                  "); the one there is older";
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int err = errno;
        error = "cannot rename " + Quoted(temporary) + " to " + Quoted(file) + ": " + Reason(err);
        ::unlink(temporary.c_str());
        if (failure) *failure = err;
        return false;
    }
    // The new file is in place from here on: whatever follows cannot undo the write.
    std::string syncError;
    if (!SyncFolder(FolderOf(file), syncError)) {
        if (!warning.empty()) warning += "; ";
        warning += syncError + "; the new file is in place, but a power cut before the system writes the folder "
                               "may bring back the old one";
    }
    return true;
}

bool DurableFile::WriteAtomically(const fs::path& file, std::string_view text, std::string& error,
                                  std::string& warning) {
    return WriteAtomically(file, text, error, warning, WriteOptions{});
}

void DurableFile::RemoveLeftoverTemporaries(const fs::path& file, std::vector<fs::path>& removed,
                                            std::vector<std::string>& problems) {
    const std::string fileName = file.filename().string();
    const fs::path folder = FolderOf(file);
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (IsTemporaryName(name, fileName) || name == fileName + std::string(kOldTemporarySuffix)) {
            found.push_back(it->path());
        }
    }
    if (ec && ec != std::errc::no_such_file_or_directory) {
        problems.push_back("cannot look for leftover temporaries in " + Quoted(folder) + ": " + ec.message());
    }
    for (const fs::path& path : found) {
        // Only files: a folder or anything else under such a name is not ours to remove.
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(path.c_str()) == 0) {
            removed.push_back(path);
        } else if (errno != ENOENT) {
            problems.push_back("cannot remove the leftover temporary " + Quoted(path) + ": " + Reason(errno));
        }
    }
}

namespace {
// Once a file is in place the step is done; a folder that cannot be flushed after it only
// means the step might not survive a power cut, which is worth a warning, not a failure.
void SyncAfterDone(const fs::path& folder, const std::string& what) {
    std::string error;
    if (!SyncFolder(folder, error)) Log::Warning("after " + what + ": " + error);
}
}  // namespace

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
    SyncAfterDone(FolderOf(file), "moving " + Quoted(file) + " aside");
    return true;
}

bool DurableFile::CopyAside(const fs::path& file, std::string_view contents, fs::path& aside, std::string& error) {
    for (int attempt = 1; attempt <= kMaxAsideAttempts; ++attempt) {
        aside = AsideName(file, attempt);
        int err = CreateFlushed(aside, contents, error);
        if (err == 0) {
            SyncAfterDone(FolderOf(file), "keeping a copy of " + Quoted(file));
            return true;
        }
        if (err != EEXIST) return false;
        // The same text kept by an earlier run that did not save since: one copy is enough.
        std::string earlier, ignored;
        if (ReadAll(aside, earlier, ignored) && earlier == contents) return true;
    }
    error = "cannot keep a copy of " + Quoted(file) + ": every name up to " + Quoted(aside) + " is taken";
    return false;
}

DurableFile::FolderSync DurableFile::ReplaceFolderSync(FolderSync sync) { return gFolderSync.exchange(sync); }

fs::path DurableFile::AsideName(const fs::path& file, int attempt) {
    fs::path name = file;
    name += ".unreadable";
    if (attempt > 1) name += "." + std::to_string(attempt);
    return name;
}

}  // namespace lf
