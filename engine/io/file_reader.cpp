/*
 * Reads a file or standard input whole into a string, up to a byte limit. For a path, Read checks
 * the kind and size by name, opens it, checks the kind again on the descriptor and then reads;
 * standard input goes straight to the same loop. The loop counts the bytes that really arrive, so
 * a file that grows after the size check still meets the limit. Failures become text in the
 * caller's error.
 */
#include "engine/io/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace lf {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

std::string Reason(int err) { return std::system_category().message(err); }

// The MiB figure is added only for whole multiples: 4194304 gives "4194304 bytes (4 MiB)", 1572864
// just "1572864 bytes".
std::string SizeText(size_t bytes) {
    std::string text = std::to_string(bytes) + " bytes";
    constexpr size_t kMiB = size_t{1} << 20;
    if (bytes >= kMiB && bytes % kMiB == 0) text += " (" + std::to_string(bytes / kMiB) + " MiB)";
    return text;
}

// Why a file of this kind is not read; empty for a regular file.
std::string NotRegular(mode_t mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a named pipe (FIFO), not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    return "it is not a regular file";
}

std::string TooLarge(uint64_t size, size_t maxBytes) {
    return "it holds " + std::to_string(size) + " bytes, more than the " + SizeText(maxBytes) +
           " this kind of file may have";
}

// Reads `fd` to its end, failing once more than `maxBytes` have come. Returns 0 or an errno;
// `tooLarge` tells an over-long input apart.
int ReadAllFrom(int fd, size_t maxBytes, std::string& text, bool& tooLarge) {
    text.clear();
    tooLarge = false;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal that interrupted the read before any data came is no failure: the read is
            // tried again.
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return 0;
        // Exactly maxBytes is allowed: with a limit of 10 and 8 bytes held, 2 more pass and 3 do
        // not. The check comes before the append, so the text never grows past the limit.
        if (text.size() + static_cast<size_t>(n) > maxBytes) {
            tooLarge = true;
            text.clear();
            return 0;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace

FileReader::Status FileReader::Read(const fs::path& file, size_t maxBytes, std::string& text, std::string& error) {
    text.clear();
    auto refuse = [&](const std::string& reason) {
        error = "cannot read " + Quoted(file) + ": " + reason;
        return Status::Refused;
    };
    // Look before opening: opening a named pipe would wait for a writer, and opening a device
    // may do something of its own.
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        int err = errno;
        if (err != ENOENT) return refuse(Reason(err));
        // stat follows links, so ENOENT may also mean a link whose target is gone; lstat looks at
        // the link itself to tell the two apart.
        struct stat link {};
        if (::lstat(file.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            std::error_code ec;
            fs::path target = fs::read_symlink(file, ec);
            std::string to = ec ? std::string("a file") : Quoted(target);
            return refuse("it is a link to " + to + ", which does not exist");
        }
        error = "cannot read " + Quoted(file) + ": " + Reason(err);
        return Status::Missing;
    }
    if (std::string why = NotRegular(info.st_mode); !why.empty()) return refuse(why);
    const auto size = static_cast<uint64_t>(info.st_size);
    if (size > maxBytes) return refuse(TooLarge(size, maxBytes));

    // O_NONBLOCK keeps the open from waiting should a named pipe have taken the path's place, and
    // O_NOCTTY keeps a terminal from becoming the process's controlling one.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return refuse(Reason(errno));
    // The path may have been replaced between the look and the opening: judge what was opened.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // Saved before close, which may change errno.
        int err = errno;
        ::close(fd);
        // A regular mode here means fstat itself failed, so the saved errno holds the reason;
        // otherwise the mode gives it.
        return refuse(S_ISREG(info.st_mode) ? Reason(err) : NotRegular(info.st_mode));
    }
    bool tooLarge = false;
    text.reserve(static_cast<size_t>(info.st_size));
    int err = ReadAllFrom(fd, maxBytes, text, tooLarge);
    ::close(fd);
    if (err != 0) return refuse(Reason(err));
    if (tooLarge) return refuse("it holds more than the " + SizeText(maxBytes) + " this kind of file may have");
    return Status::Read;
}

bool FileReader::ReadStandardInput(size_t maxBytes, std::string& text, std::string& error) {
    bool tooLarge = false;
    int err = ReadAllFrom(STDIN_FILENO, maxBytes, text, tooLarge);
    if (err != 0) {
        error = "cannot read standard input: " + Reason(err);
        return false;
    }
    if (tooLarge) {
        error = "cannot read standard input: it holds more than the " + SizeText(maxBytes) + " allowed";
        return false;
    }
    return true;
}

}  // namespace lf
