/*
 * Each lock object carries only an id into a process-wide table, whose entry owns the open
 * descriptor and counts its holders. Acquire opens the lock file, identifies it by device and
 * inode, and either joins this process's entry or takes a new flock; Release counts down, and the
 * last holder closes the descriptor. One mutex guards the table and the id counter.
 */
#include "engine/prefs/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <system_error>

namespace lf {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

std::string Reason(int err) { return std::system_category().message(err); }

// One per folder this process has locked, shared by every FolderLock of the folder.
struct Entry {
    dev_t device;
    ino_t inode;  // of the lock file: two spellings of one folder find the same entry
    pid_t owner;  // a forked child inherits the table but not the right to share the lock
    int fd;
    int holders;
};

std::mutex gMutex;
std::map<uint64_t, Entry> gEntries;
uint64_t gNextId = 1;

}  // namespace

FolderLock::FolderLock(FolderLock&& other) noexcept : id_(other.id_) { other.id_ = 0; }

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    // Without this test a self-move would release the lock it is meant to keep.
    if (this != &other) {
        Release();
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

FolderLock::~FolderLock() { Release(); }

void FolderLock::Release() {
    if (id_ == 0) return;
    std::lock_guard<std::mutex> guard(gMutex);
    auto it = gEntries.find(id_);
    id_ = 0;
    if (it == gEntries.end() || --it->second.holders > 0) return;
    ::close(it->second.fd);  // the system drops the lock with the last descriptor
    gEntries.erase(it);
}

bool FolderLock::Acquire(const fs::path& dir, FolderLock& lock, std::string& error) {
    // Whatever lock held before is given up first, even if this attempt then fails.
    lock.Release();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot lock the data folder " + Quoted(dir) + ": cannot create it: " + ec.message();
        return false;
    }
    const fs::path file = dir / kFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot lock the data folder " + Quoted(dir) + ": cannot open " + Quoted(file) + ": " + Reason(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = "cannot lock the data folder " + Quoted(dir) + ": cannot read " + Quoted(file) + ": " + Reason(errno);
        ::close(fd);
        return false;
    }

    // Held across both the search and the flock: two threads that each found no entry would lock
    // separate descriptors, and the second would be refused as if by another process.
    std::lock_guard<std::mutex> guard(gMutex);
    const pid_t self = ::getpid();
    for (auto& [id, entry] : gEntries) {
        // A forked child matches the file but not the owner, so it goes on to flock its fresh
        // descriptor and is refused while the parent holds the lock.
        if (entry.device == st.st_dev && entry.inode == st.st_ino && entry.owner == self) {
            // A flock belongs to one opening of the file, so closing this extra descriptor leaves
            // the entry's lock in force.
            ++entry.holders;
            ::close(fd);
            lock.id_ = id;
            return true;
        }
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Saved first because close may change errno.
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            error = "the data folder " + Quoted(dir) + " is in use by another process";
        } else {
            error = "cannot lock the data folder " + Quoted(dir) + ": cannot lock " + Quoted(file) + ": " + Reason(err);
        }
        return false;
    }
    const uint64_t id = gNextId++;
    gEntries.emplace(id, Entry{st.st_dev, st.st_ino, self, fd, 1});
    lock.id_ = id;
    return true;
}

}  // namespace lf
