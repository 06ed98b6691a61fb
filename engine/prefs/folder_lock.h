// Keeps a data folder to one process: an exclusive lock (flock) on the file `prefs.lock` in the
// folder, held while any FolderLock of it lives and dropped by the system when the process dies.
// A second process is refused; within one process the lock is shared, so that a folder opened
// twice (tests do) is not refused to its own holder.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace lf {

class FolderLock {
public:
    FolderLock() = default;  // holds nothing
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    ~FolderLock();

    // Takes the lock of `dir`, creating the folder and the lock file when missing. False, with
    // `error` naming the folder, when another process holds it or it cannot be taken.
    static bool Acquire(const std::filesystem::path& dir, FolderLock& lock, std::string& error);

    bool Held() const { return id_ != 0; }
    void Release();

    static constexpr std::string_view kFileName = "prefs.lock";

private:
    uint64_t id_ = 0;  // the process's entry for the locked folder; 0 when nothing is held
};

}  // namespace lf
